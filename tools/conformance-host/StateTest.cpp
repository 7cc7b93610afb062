// The saved state as a host keeps it in a project: saved, restored in a new
// instance, saved again.
#include "HostFixture.h"
#include "PendingFeatures.h"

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

        void restore (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state)
        {
            instance.setStateInformation (state.getData(), (int) state.getSize());
        }

        void expectSameValues (const std::vector<float>& actual, const std::vector<float>& expected)
        {
            ASSERT_EQ (actual.size(), expected.size());

            for (size_t i = 0; i < actual.size(); ++i)
                EXPECT_NEAR (actual[i], expected[i], 1.0e-5f) << "parameter " << i;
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
        pumpFor (100);
        const auto edited = valuesOf (*original);
        const auto second = stateOf (*original);

        if (! pending::savedStateCarriesParameters)
            GTEST_SKIP() << pending::savedStateReason;

        EXPECT_NE (first, second) << "the saved state did not change with the parameters";

        // A new slot restoring the saved project comes back exactly as saved.
        auto restored = createPrepared();
        ASSERT_NE (restored, nullptr);
        restore (*restored, second);
        pumpFor (100);
        expectSameValues (valuesOf (*restored), edited);
        EXPECT_EQ (stateOf (*restored), second) << "re-saved state is not byte-identical";

        // The first state brings the defaults back into the edited instance.
        restore (*original, first);
        pumpFor (100);
        expectSameValues (valuesOf (*original), defaults);
        EXPECT_EQ (stateOf (*original), first) << "re-saved state is not byte-identical";
    }

    TEST_F (State, UnchangedInstanceSavesTheSameBytesTwice)
    {
        auto instance = createPrepared();
        ASSERT_NE (instance, nullptr);

        const auto once = stateOf (*instance);
        pumpFor (50);
        EXPECT_EQ (stateOf (*instance), once);

        auto other = createPrepared();
        ASSERT_NE (other, nullptr);
        restore (*other, once);
        pumpFor (50);
        EXPECT_EQ (stateOf (*other), once);
    }
}
