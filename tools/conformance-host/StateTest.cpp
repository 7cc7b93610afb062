// The saved state as a host keeps it in a project: saved, restored in a new
// instance, saved again.
#include "ExpectedParameters.h"
#include "HostFixture.h"
#include "PluginStateSettings.h"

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

// The number of values a parameter can take, 0 for a knob. JUCE's LV2
// host sees a choice as continuous (its choices are scale points), so
// the product's table says which parameters are choices.
int stepsOf (const juce::AudioProcessorParameter& p)
{
    if (p.isDiscrete())
        return p.getNumSteps();

    for (const auto& expected : expectedParameters())
        if (expected.name == p.getName (1024))
            return expected.choices.size();

    return 0;
}

// Random values a user could set; a parameter with steps gets one of them.
void setRandomValues (juce::AudioPluginInstance& instance, juce::Random& random)
{
    for (auto* p : instance.getParameters())
    {
        auto value = random.nextFloat();
        const auto steps = stepsOf (*p);

        if (steps > 1)
            value = (float) random.nextInt (steps) / (float) (steps - 1);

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
                                                 instance.getTotalNumOutputChannels()),
                                     512);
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

// A knob's value comes back on the plug-in's nearest step: 0.1 of a
// knob, except HI CUT, whose 34 steps lie at most 0.4 apart (0.25 off
// at worst, with the rounding to tenths).
void expectSameValues (juce::AudioPluginInstance& instance, const std::vector<float>& expected)
{
    const auto actual = valuesOf (instance);
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < actual.size(); ++i)
    {
        auto* p = instance.getParameters()[(int) i];
        const auto tolerance = stepsOf (*p) > 1 ? 1.0e-5f : 0.03f;
        EXPECT_NEAR (actual[i], expected[i], tolerance) << p->getName (64);
    }
}
} // namespace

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

    // A new slot restoring the saved project comes back exactly as saved,
    // but for the flags of the session's own undo history and clipboard.
    auto restored = createPrepared();
    ASSERT_NE (restored, nullptr);
    restore (*restored, second);
    expectSameValues (*restored, edited);
    EXPECT_EQ (withoutSessionFlags (stateOf (*restored)), withoutSessionFlags (second))
        << "re-saved state is not byte-identical";

    // The first state brings the defaults back into the edited instance.
    restore (*original, first);
    expectSameValues (*original, defaults);
    EXPECT_EQ (withoutSessionFlags (stateOf (*original)), withoutSessionFlags (first))
        << "re-saved state is not byte-identical";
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

// A project save or a stored preset right after a change: the state holds
// the value the host set just before it asked, after a quiet spell (when
// the plug-in looks for host changes seldom) and between changes that come
// quickly. LV2 hands a value over only in the audio callback: one block
// runs between the set and the save.
TEST_F (State, HoldsAValueSetJustBeforeTheSave)
{
    const float gainsDb[] { -3.5f, 2.0f, 6.5f, -7.0f, 0.5f };

    auto original = createPrepared();
    ASSERT_NE (original, nullptr);
    auto* gain = findParameter (*original, "GAIN (CH1)");
    ASSERT_NE (gain, nullptr);

    settle (*original);
    HostFixture::pumpFor (1000);

    juce::AudioBuffer<float> buffer (juce::jmax (original->getTotalNumInputChannels(), original->getTotalNumOutputChannels()), 512);
    juce::MidiBuffer midi;

    for (const auto db : gainsDb)
    {
        SCOPED_TRACE (juce::String (db) + " dB");
        const auto normalised = (db + 8.0f) / 16.0f;
        gain->setValue (normalised);

        if (isLv2())
        {
            buffer.clear();
            original->processBlock (buffer, midi);
        }

        const auto state = stateOf (*original);

        auto restored = createPrepared();
        ASSERT_NE (restored, nullptr);
        restore (*restored, state);
        auto* restoredGain = findParameter (*restored, "GAIN (CH1)");
        ASSERT_NE (restoredGain, nullptr);
        EXPECT_NEAR (restoredGain->getValue(), normalised, 1.0e-5f);
    }
}

// A host sets knobs between the detents of the plug-in's window: the values
// stay, through the saved state, into a new instance.
TEST_F (State, ValuesBetweenDetentsComeBackAfterAReload)
{
    struct Case
    {
        const char* name;
        float normalised;
    };
    const Case cases[] {
        { "GAIN (CH2)", (8.0f - 3.5f) / 16.0f }, // -3.5 dB
        { "LO BOOST (CH1)", 0.53f }, // 5.3
        { "HI CUT (CH1)", 0.37f }, // 3.7
    };

    auto original = createPrepared();
    ASSERT_NE (original, nullptr);

    // Unlinked, so that no value is mirrored to the other channel.
    auto* linked = findParameter (*original, "CHANNEL LINKED");
    ASSERT_NE (linked, nullptr);
    linked->setValueNotifyingHost (0.0f);
    settle (*original);

    for (const auto& c : cases)
    {
        auto* p = findParameter (*original, c.name);
        ASSERT_NE (p, nullptr) << c.name;
        p->beginChangeGesture();
        p->setValueNotifyingHost (c.normalised);
        p->endChangeGesture();
    }

    settle (*original);

    auto reloaded = createPrepared();
    ASSERT_NE (reloaded, nullptr);
    restore (*reloaded, stateOf (*original));

    for (const auto& c : cases)
        for (auto* instance : { original.get(), reloaded.get() })
        {
            if (auto* p = findParameter (*instance, c.name))
            {
                EXPECT_NEAR (p->getValue(), c.normalised, 1.0e-5f) << c.name;
            }
        }
}
} // namespace tessel::host
