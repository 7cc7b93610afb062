/*
 * Tests how the plugin's parameters look to a host. It checks their order, names, ids and default
 * texts, text conversion both ways including under a decimal-comma locale, and the two-way path
 * between host parameters and the hub. Host writes from another thread reach hub listeners as a
 * single change tagged with the parameter. Hub changes reach host listeners with gesture begin and
 * end and no echo, and values between knob detents survive a state save and reload whether
 * QUANTIZE KNOBS is on or off. Other tests cover mono and stereo names, reading names while they
 * switch, and letter-first unique ids.
 */
#include <support/InstanceFixture.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <locale>
#include <optional>
#include <thread>

namespace
{
using namespace ParamData;
using tessel::test::RecordingListener;
using HostParameters = tessel::test::InstanceFixture;

TEST_F (HostParameters, PublishedInIdOrderWithNamesAndDefaults)
{
    const auto& params = instance->getParameters();
    ASSERT_EQ (params.size(), numParams);

    for (int id = 0; id < numParams; ++id)
    {
        // Each parameter's index equals its ParamData id, so hosts can address parameters by id.
        EXPECT_EQ (params[id]->getParameterIndex(), id);
        EXPECT_EQ (params[id]->getName (100), juce::String (paramName[id]));
        EXPECT_TRUE (params[id]->getLabel().isEmpty());
        EXPECT_FLOAT_EQ (hub().getParamValue (id), paramDefault[id]) << id;
    }

    EXPECT_EQ (params[engageCh1]->getText (params[engageCh1]->getDefaultValue(), 10), "ON");
    // The snapshot is shown one-based: its default, index 0, reads "1".
    EXPECT_EQ (params[snapshot]->getText (params[snapshot]->getDefaultValue(), 10), "1");
    EXPECT_EQ (params[hiBoostKHzCh1]->getText (params[hiBoostKHzCh1]->getDefaultValue(), 10), "3k");
    EXPECT_EQ (params[hiCutKHzCh1]->getText (params[hiCutKHzCh1]->getDefaultValue(), 10), "5k");
    EXPECT_EQ (params[loHzCh2]->getText (params[loHzCh2]->getDefaultValue(), 10), "20");
    EXPECT_EQ (params[gainCh1]->getText (params[gainCh1]->getDefaultValue(), 10), "0.00");
    // HI BOOST frequency has 10 settings, so its normalised step is 1/9.
    EXPECT_EQ (params[hiBoostKHzCh1]->getNumSteps(), 10);
    EXPECT_TRUE (params[engageCh1]->isBoolean());
    EXPECT_TRUE (params[snapshot]->isMetaParameter());
}

TEST_F (HostParameters, Texts)
{
    struct Case
    {
        int id;
        float normalised;
        const char* text;
    };
    const Case cases[] {
        { engageCh1, 1.0f, "ON" }, { engageCh1, 0.0f, "OFF" }, { engageCh1, 0.5f, "ON" }, { snapshot, 0.0f, "1" }, { snapshot, 1.0f, "32" }, { loHzCh1, 0.5f, "60" }, // 1.5 rounds to index 2
        { hiBoostKHzCh1, 0.5f, "8k" }, // 4.5 rounds to the even index 4
        { loBoostCh1, 0.5f, "5.00" },
        { gainCh1, 0.28125f, "-3.50" }, // between two 1 dB detents
        { hiCutCh1, 0.37f, "3.70" }, // HI CUT keeps its own 34 steps
    };

    for (auto& c : cases)
        EXPECT_EQ (instance->getParameters()[c.id]->getText (c.normalised, 100), c.text) << paramName[c.id];
}

TEST_F (HostParameters, ValueForText)
{
    auto* snap = instance->getParameters()[snapshot];
    // Snapshot has 32 values shown one-based, so "17" is index 16 of 0..31, giving 16/31.
    EXPECT_FLOAT_EQ (snap->getValueForText ("17"), 16.0f / 31.0f);
    // Text that does not parse maps to 0.
    EXPECT_FLOAT_EQ (snap->getValueForText ("nope"), 0.0f);

    auto* hiBoostKHz = instance->getParameters()[hiBoostKHzCh1];
    // "12k" is setting 6 of 0..9, giving 6/9.
    EXPECT_FLOAT_EQ (hiBoostKHz->getValueForText ("12k"), 6.0f / 9.0f);
    // Only lowercase k is matched; "12K" gives 0.
    EXPECT_FLOAT_EQ (hiBoostKHz->getValueForText ("12K"), 0.0f);

    auto* knob = instance->getParameters()[loBoostCh1];
    // Leading spaces, a plus sign and a decimal comma are accepted. 5.5 lands at 0.55, which
    // matches "5.00" at 0.5 in Texts.
    EXPECT_NEAR (knob->getValueForText ("  +5,5"), 0.55f, 1.0e-6f);
    EXPECT_FLOAT_EQ (knob->getValueForText ("abc"), 0.0f);
}

// Switches the whole process, C library and C++ streams alike, to a locale
// that writes decimals with a comma, as a host running in German does.
class CommaLocale
{
public:
    CommaLocale()
    {
        // Tries a German and then a French name in two spellings, and uses the first one the
        // system has. A missing locale throws runtime_error and the next name is tried.
        for (const auto* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8" })
        {
            try
            {
                const std::locale comma (name);
                // Setting a named global locale also sets the C library's locale, which the probe
                // in the test relies on.
                previous = std::locale::global (comma);
                active = true;
                return;
            }
            catch (const std::runtime_error&)
            {}
        }
    }

    ~CommaLocale()
    {
        if (active)
            std::locale::global (*previous);

        // The C library is reset to "C" in every case, even when no comma locale was found.
        std::setlocale (LC_ALL, "C");
    }

    bool isActive() const noexcept { return active; }

private:
    // Holds the locale to restore; it is set only when active becomes true.
    std::optional<std::locale> previous;
    bool active = false;
};

TEST_F (HostParameters, TextsAndTypedValuesIgnoreACommaLocale)
{
    const CommaLocale comma;

    if (! comma.isActive())
        GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/setup.sh generates de_DE.UTF-8)";

    char probe[16];
    std::snprintf (probe, sizeof (probe), "%.1f", 0.5);
    // This proves the C library really writes a comma, so the cases below test what they claim.
    ASSERT_STREQ (probe, "0,5") << "the C library follows the comma locale";

    struct Case
    {
        int id;
        float normalised;
        const char* text;
    };
    const Case cases[] {
        { loBoostCh1, 0.5f, "5.00" },
        { gainCh1, 0.28125f, "-3.50" },
        { loCutCh1, 0.08f, "0.80" },
        { hiBoostCurveCh2, 1.0f, "10.00" },
    };

    for (auto& c : cases)
    {
        auto* param = instance->getParameters()[c.id];
        EXPECT_EQ (param->getText (c.normalised, 100), c.text) << paramName[c.id];
        // The host shows the text back as the user typed it.
        EXPECT_EQ (param->getText (param->getValueForText (c.text), 100), c.text) << paramName[c.id];
    }

    auto* knob = instance->getParameters()[loBoostCh1];
    // Under the comma locale, both a point and a comma are accepted as the decimal sign.
    EXPECT_NEAR (knob->getValueForText ("5.5"), 0.55f, 0.02f);
    EXPECT_NEAR (knob->getValueForText ("5,5"), 0.55f, 0.02f);
}

TEST_F (HostParameters, HostChangeFromAudioThreadReachesHubOnceWithItsSource)
{
    RecordingListener listener;
    hub().addParamListener (&listener, loBoostCh1, juce::ZrParamsManager::registerSilently);

    auto* param = instance->getParameters()[loBoostCh1];
    // Ten host writes from a non-message thread are merged. Listeners see one event carrying the
    // last value, 10 / 20 = 0.5, which the hub holds as 5.0.
    std::thread audio ([param] {
        for (int i = 1; i <= 10; ++i)
            param->setValue ((float) i / 20.0f);
    });
    audio.join();

    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return ! listener.events.empty(); }));
    tessel::test::drainMessages();

    ASSERT_EQ (listener.events.size(), 1u);
    // The event names the host parameter as its source.
    EXPECT_EQ (listener.events[0].source, dynamic_cast<juce::ZrDawParameter*> (param));
    EXPECT_NEAR (hub().getParamValue (loBoostCh1), 5.0f, 1e-5f);

    // The same value again changes nothing.
    param->setValue (0.5f);
    tessel::test::drainMessages();
    EXPECT_EQ (listener.events.size(), 1u);

    hub().removeParamListener (&listener, loBoostCh1);
}

// Records what a host would see from a parameter: each value change and each gesture begin or end.
struct HostSpy : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int index, float v) override { values.push_back ({ index, v }); }
    void parameterGestureChanged (int index, bool starting) override { gestures.push_back ({ index, starting }); }
    std::vector<std::pair<int, float>> values;
    std::vector<std::pair<int, bool>> gestures;
};

TEST_F (HostParameters, HubChangeReachesHostWithoutEcho)
{
    HostSpy spy;
    auto* param = instance->getParameters()[hiBoostKHzCh2];
    param->addListener (&spy);

    RecordingListener other;
    hub().addParamListener (&other, hiBoostKHzCh2, juce::ZrParamsManager::registerSilently);

    // The listener other is passed as the source of the gesture, so the test can check that
    // nothing echoes back to it.
    hub().beginParamGesture (&other, hiBoostKHzCh2);
    hub().setParamValue (&other, hiBoostKHzCh2, 12000.0f);
    hub().endParamGesture (&other, hiBoostKHzCh2);
    tessel::test::drainMessages();

    ASSERT_EQ (spy.values.size(), 1u);
    // 12000 Hz is setting 6 of 0..9 for HI BOOST frequency, so the host sees 6/9.
    EXPECT_FLOAT_EQ (spy.values[0].second, 6.0f / 9.0f);
    EXPECT_FLOAT_EQ (param->getValue(), 6.0f / 9.0f);
    ASSERT_EQ (spy.gestures.size(), 2u);
    EXPECT_TRUE (spy.gestures[0].second);
    EXPECT_FALSE (spy.gestures[1].second);
    EXPECT_TRUE (other.events.empty()); // nothing came back to the hub
    EXPECT_FLOAT_EQ (hub().getParamValue (hiBoostKHzCh2), 12000.0f);

    param->removeListener (&spy);
    hub().removeParamListener (&other, hiBoostKHzCh2);
}

// Whatever QUANTIZE KNOBS says, a host reaches every value the unit can
// hold, and a value between detents goes to the hub, into the state and
// back to the host unchanged; only the window's knobs snap.
TEST_F (HostParameters, HostValuesBetweenDetentsSurviveHubStateAndReload)
{
    struct Case
    {
        int id;
        float value;
        const char* text;
    };
    const Case cases[] {
        { gainCh2, -3.5f, "-3.50" },
        { loBoostCh1, 5.3f, "5.30" },
        { hiCutCh1, 3.7f, "3.70" },
    };

    for (const bool quantized : { false, true })
    {
        // Each pass uses a fresh instance apart from the fixture's, so nothing carries over
        // between the quantized and unquantized runs.
        auto source = std::make_unique<TesselPluginInstance>();
        tessel::test::drainMessages();
        auto& sourceHub = source->paramsManager;
        sourceHub.setNonAutomatableParamValue (nullptr, quantizeKnobs, quantized);
        // Unlinking the channels lets the CH1 and CH2 values be set independently.
        sourceHub.applyValueAsGesture (channelLinked, 0.0f);

        for (const auto& c : cases)
        {
            auto* param = sourceHub.getDawParameter (c.id);
            // convertTo0to1 turns the plain value into the host's normalised value, written from
            // another thread as a host would.
            std::thread host ([&] { param->setValue (param->convertTo0to1 (c.value)); });
            host.join();
        }

        // Waits until the hub holds every case's value within 1e-4.
        ASSERT_TRUE (tessel::test::pumpUntil ([&] {
            return std::all_of (std::begin (cases), std::end (cases), [&] (const Case& c) { return std::abs (sourceHub.getParamValue (c.id) - c.value) < 1.0e-4f; });
        })) << "quantized "
            << quantized;

        juce::MemoryBlock state;
        source->getStateInformation (state);
        // The source is destroyed before reloading, so only the saved bytes carry the values.
        source.reset();

        auto reloaded = std::make_unique<TesselPluginInstance>();
        reloaded->setStateInformation (state.getData(), (int) state.getSize());
        tessel::test::drainMessages();

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (paramName[c.id]) + (quantized ? ", quantized" : ""));
            auto& hub = reloaded->paramsManager;
            // Slot 0 of the snapshot store holds the reloaded value as well.
            EXPECT_NEAR (hub.getSnapshotStore().at (0, c.id), c.value, 1.0e-4f);
            EXPECT_NEAR (hub.getParamValue (c.id), c.value, 1.0e-4f);
            auto* param = reloaded->getParameters()[c.id];
            EXPECT_EQ (param->getText (param->getValue(), 10), c.text);
        }

        // The window's knobs still stop on the detents while QUANTIZE KNOBS is on.
        reloaded->paramsManager.setNonAutomatableParamValue (nullptr, quantizeKnobs, quantized);
        // Only snapToLegalValue, which the window's knobs use, is quantized: with QUANTIZE KNOBS
        // on, 5.3 snaps to 5.6, and off it stays 5.3.
        EXPECT_NEAR (reloaded->paramsManager.getRangeForId (loBoostCh1).snapToLegalValue (5.3), quantized ? 5.6 : 5.3, 1.0e-9);
        reloaded.reset();
        tessel::test::drainMessages();
    }
}

TEST_F (HostParameters, AHubValueBetweenDetentsReachesTheHostAsItIs)
{
    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, true);
    // The value is set on the hub directly, bypassing the window's knobs.
    hub().setParamValue (nullptr, loBoostCh1, 4.6f);

    auto* param = instance->getParameters()[loBoostCh1];
    EXPECT_EQ (param->getText (param->getValue(), 10), "4.60");
    EXPECT_FLOAT_EQ (hub().getParamValue (loBoostCh1), 4.6f);
}

TEST_F (HostParameters, NamesSwitchBetweenMonoAndStereo)
{
    // 1 switches every parameter to its mono name and 2 back to its stereo name.
    hub().applyParameterNames (1);

    for (int id = 0; id < numParams; ++id)
        EXPECT_EQ (instance->getParameters()[id]->getName (100), juce::String (paramNameMono[id]));

    hub().applyParameterNames (2);

    for (int id = 0; id < numParams; ++id)
        EXPECT_EQ (instance->getParameters()[id]->getName (100), juce::String (paramName[id]));
}

TEST_F (HostParameters, NameReadsAreSafeWhileNamesChange)
{
    auto* param = instance->getParameters()[loBoostCh2];
    std::atomic<bool> stop { false };
    // Only an empty name or the full stereo name is accepted while names switch, so any mixed or
    // partial read fails.
    std::thread reader ([&] {
        while (! stop)
        {
            const auto n = param->getName (100);
            ASSERT_TRUE (n.isEmpty() || n == "LO BOOST (CH2)");
        }
    });

    // 2000 switches alternate between mono and stereo while the reader runs.
    for (int i = 0; i < 2000; ++i)
        hub().applyParameterNames (i % 2 == 0 ? 1 : 2);

    stop = true;
    reader.join();
}
} // namespace

namespace
{
// Every id must start with a letter, and all ids must be distinct. addIfNotAlreadyThere drops
// duplicates, so a repeat would make the count fall short. Because parameters follow id order,
// ids[loBoostCh1] is that parameter's id.
TEST_F (HostParameters, StableLetterFirstIds)
{
    juce::StringArray ids;

    for (auto* p : instance->getParameters())
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p);
        ASSERT_NE (withId, nullptr);
        EXPECT_TRUE (juce::CharacterFunctions::isLetter (withId->paramID[0])) << withId->paramID;
        ids.addIfNotAlreadyThere (withId->paramID);
    }

    EXPECT_EQ (ids.size(), ParamData::numParams);
    EXPECT_EQ (ids[ParamData::loBoostCh1], "lo_boost_ch1");
    EXPECT_EQ (ids[ParamData::channelLinked], "channel_linked");
}
} // namespace
