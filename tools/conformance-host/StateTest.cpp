// The saved state as a host keeps it in a project: saved, restored in a new
// instance, saved again.
#include "HostFixture.h"

namespace tessel::host
{
    namespace
    {
        std::vector<float> valuesOf (juce::AudioPluginInstance& instance)
        {
            std::vector<float> values;

            for (auto* p : instance.getParameters())
                values.push_back (p->getValue());

            return values;
        }

        // Random values a user could set; a discrete parameter gets one of its steps.
        void setRandomValues (juce::AudioPluginInstance& instance, juce::Random& random)
        {
            for (auto* p : instance.getParameters())
            {
                auto value = random.nextFloat();

                if (p->isDiscrete() && p->getNumSteps() > 1)
                    value = (float) random.nextInt (p->getNumSteps()) / (float) (p->getNumSteps() - 1);

                p->beginChangeGesture();
                p->setValueNotifyingHost (value);
                p->endChangeGesture();
            }
        }

        juce::MemoryBlock stateOf (juce::AudioPluginInstance& instance)
        {
            juce::MemoryBlock state;
            instance.getStateInformation (state);
            return state;
        }

        // Lets the changes travel as they do in a running host: LV2 carries
        // parameter changes both ways only inside the audio callback, and the
        // plug-in finishes its side on its message thread.
        void settle (juce::AudioPluginInstance& instance)
        {
            juce::AudioBuffer<float> buffer (juce::jmax (instance.getTotalNumInputChannels(),
                                                         instance.getTotalNumOutputChannels()), 512);
            juce::MidiBuffer midi;

            for (int round = 0; round < 3; ++round)
            {
                buffer.clear();
                instance.processBlock (buffer, midi);
                HostFixture::pumpFor (50);
            }
        }

        void restore (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state)
        {
            instance.setStateInformation (state.getData(), (int) state.getSize());
            settle (instance);
        }

        // A knob's value comes back on the plug-in's nearest detent, which the
        // host never sees: knob detents lie at most 0.08 apart.
        void expectSameValues (juce::AudioPluginInstance& instance, const std::vector<float>& expected)
        {
            const auto actual = valuesOf (instance);
            ASSERT_EQ (actual.size(), expected.size());

            for (size_t i = 0; i < actual.size(); ++i)
            {
                auto* p = instance.getParameters()[(int) i];
                const auto tolerance = p->isDiscrete() ? 1.0e-5f : 0.04f + 1.0e-5f;
                EXPECT_NEAR (actual[i], expected[i], tolerance) << p->getName (64);
            }
        }
    }

    using State = HostFixture;

    TEST_F (State, SurvivesSaveAndRestoreInAFreshInstance)
    {
        auto original = createPrepared();
        ASSERT_NE (original, nullptr);

        const auto defaults = valuesOf (*original);
        const auto first = stateOf (*original);
        EXPECT_GT (first.getSize(), 0u);

        juce::Random random (77);
        setRandomValues (*original, random);
        settle (*original);
        const auto edited = valuesOf (*original);
        const auto second = stateOf (*original);

        EXPECT_NE (first, second) << "the saved state did not change with the parameters";

        // A new slot restoring the saved project comes back exactly as saved.
        auto restored = createPrepared();
        ASSERT_NE (restored, nullptr);
        restore (*restored, second);
        expectSameValues (*restored, edited);
        EXPECT_EQ (stateOf (*restored), second) << "re-saved state is not byte-identical";

        // The first state brings the defaults back into the edited instance.
        restore (*original, first);
        expectSameValues (*original, defaults);
        EXPECT_EQ (stateOf (*original), first) << "re-saved state is not byte-identical";
    }

    TEST_F (State, UnchangedInstanceSavesTheSameBytesTwice)
    {
        auto instance = createPrepared();
        ASSERT_NE (instance, nullptr);

        const auto once = stateOf (*instance);
        settle (*instance);
        EXPECT_EQ (stateOf (*instance), once);

        auto other = createPrepared();
        ASSERT_NE (other, nullptr);
        restore (*other, once);
        EXPECT_EQ (stateOf (*other), once);
    }
}
