/*
 * Tests the tables that map parameter and setting ids to hint texts. Each text starts with the
 * control's name in bold. Both channels of a control share one text, and the four level-meter
 * settings share one text. Snapshot, unlisted settings and ids outside either table give empty
 * text.
 */
#include <gtest/gtest.h>

#include <gui/editor/HintTexts.h>

namespace
{
using namespace ParamData;

// What a description starts with: the control's name in bold.
juce::String heading (const char* name) { return juce::String ("<b>") + name + ":</b> "; }

TEST (HintTexts, EveryHostParameterHasItsControlsText)
{
    const std::map<int, const char*> names {
        { engage, "ENGAGE" },
        { loBoost, "LO BOOST" },
        { loCut, "LO CUT" },
        { loHz, "LO HZ" },
        { hiBoostCurve, "HI BOOST CURVE" },
        { hiBoost, "HI BOOST" },
        { hiBoostKHz, "HI BOOST KHZ" },
        { hiCut, "HI CUT" },
        { hiCutKHz, "HI CUT KHZ" },
        { gain, "GAIN" },
    };

    // Covers every parameter id. Snapshot is the only one with no text, and channelLinked has no
    // per-channel partner.
    for (int id = 0; id < numParams; ++id)
    {
        const auto text = TesselHintTexts::forParameter (id);

        if (id == snapshot)
            EXPECT_TRUE (text.isEmpty());
        else if (id == channelLinked)
            EXPECT_TRUE (text.startsWith (heading ("CHANNEL LINK"))) << text;
        else
        {
            // controlOf maps an id to its control's key in the names table. at throws for an
            // unlisted control, which fails the test.
            EXPECT_TRUE (text.startsWith (heading (names.at (controlOf (id))))) << id << ": " << text;
            EXPECT_EQ (text, TesselHintTexts::forParameter (otherChannelId (id))) << "channels share a text";
        }
    }
}

TEST (HintTexts, GainTextCarriesThePlusMinusSign)
{
    const auto text = TesselHintTexts::forParameter (gainCh2);
    // Compares lengths with a one-character placeholder, so the sign must be a single character.
    EXPECT_EQ (text.length(), juce::String ("<b>GAIN:</b> x8dB output gain").length());
    // The first character after the heading must be code point 0xb1.
    EXPECT_EQ (text.fromFirstOccurrenceOf (":</b> ", false, false)[0], (juce::juce_wchar) 0xb1);
    EXPECT_TRUE (text.endsWith ("8dB output gain"));
}

TEST (HintTexts, SettingsWithATextAndTheOthersEmpty)
{
    const std::map<int, const char*> names {
        { hardwareInLevelL, "LEVEL METERS" },
        { hardwareInLevelR, "LEVEL METERS" },
        { hardwareOutLevelL, "LEVEL METERS" },
        { hardwareOutLevelR, "LEVEL METERS" },
        { analyserOnOff, "ANALYSER" },
        { analyserSettingsWindowOpen, "ANALYSER SETTINGS" },
        { selectedChannel, "SELECT CHANNEL" },
        { doubleWindow, "DOUBLE PANEL" },
        { auditingOption, "AUDITION" },
    };

    // Settings missing from the table must give empty text, so a new text needs a new entry here.
    for (int id = 0; id < numNotAutomatableParams; ++id)
    {
        const auto text = TesselHintTexts::forSetting (id);
        const auto name = names.find (id);

        if (name == names.end())
            EXPECT_TRUE (text.isEmpty()) << id << ": " << text;
        else
            EXPECT_TRUE (text.startsWith (heading (name->second))) << id << ": " << text;
    }

    // A level-meter setting on the other side and other channel still gives the same text.
    EXPECT_EQ (TesselHintTexts::forSetting (hardwareOutLevelR), TesselHintTexts::forSetting (hardwareInLevelL));
}

TEST (HintTexts, IdsOutsideTheTablesAreEmpty)
{
    // The minimum int is included to check that negative ids of any size are rejected as well as
    // -1.
    for (int id : { -1, (int) numParams, 1000, std::numeric_limits<int>::min() })
        EXPECT_TRUE (TesselHintTexts::forParameter (id).isEmpty()) << id;

    for (int id : { -1, (int) numNotAutomatableParams, 1000 })
        EXPECT_TRUE (TesselHintTexts::forSetting (id).isEmpty()) << id;
}
} // namespace
