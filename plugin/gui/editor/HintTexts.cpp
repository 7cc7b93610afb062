/*
 * Holds the hint strings and looks them up by id. Host parameters go through ParamData's control
 * mapping into a table indexed by control, and the channel-link parameter has a text of its own.
 * Setting ids are searched in a small id-to-text table. The literals are UTF-8 and are converted
 * with fromUTF8.
 */
#include "HintTexts.h"

namespace
{
// By control, as ParamData::ControlEnum numbers them.
constexpr const char* controlTexts[ParamData::numControls] {
    "<b>ENGAGE:</b> Engages the QLEX. When it is off the QLEX is in true bypass.",
    "<b>LO BOOST:</b> Simultaneously boost (LO BOOST) and attenuate (LO CUT) low band within the same shelving band to create a complex curve. 14dB of Boost",
    "<b>LO CUT:</b> Simultaneously boost (LO BOOST) and attenuate (LO CUT) low band within the same shelving band to create a complex curve. 14dB of Attentuation",
    "<b>LO HZ:</b> Low band frequency selector (20-100Hz)",
    "<b>HI BOOST CURVE:</b> Also called Band Width (BW). Affects how much boost is applied (Broader = reduced boost)",
    "<b>HI BOOST:</b> Boost center on selected frequency",
    "<b>HI BOOST KHZ:</b> High boost frequency selector (3-28kHz)",
    "<b>HI CUT:</b> Attenuate on selected frequency",
    "<b>HI CUT KHZ:</b> High cut frequency selector (5-20kHz)",
    "<b>GAIN:</b> \xc2\xb1"
    "8dB output gain",
};

constexpr const char* channelLinkText =
    "<b>CHANNEL LINK:</b> Linking channels settings. When channel link is active then on both channels are applied the same settings.";

struct SettingText
{
    int id;
    const char* text;
};

// The same text serves all four meter settings.
constexpr const char* levelMetersText =
    "<b>LEVEL METERS:</b> Input level meters. It only shows gear inpul signal, so when gear QLEX is disconnected then level meters show nothing.";

// A setting missing from this table gets the empty text.
constexpr SettingText settingTexts[] {
    { ParamData::hardwareInLevelL, levelMetersText },
    { ParamData::hardwareInLevelR, levelMetersText },
    { ParamData::hardwareOutLevelL, levelMetersText },
    { ParamData::hardwareOutLevelR, levelMetersText },
    { ParamData::analyserOnOff, "<b>ANALYSER:</b> Press to open/close frequency analyser and EQ chart." },
    { ParamData::analyserSettingsWindowOpen, "<b>ANALYSER SETTINGS:</b> Press to open analyser settings panel." },
    { ParamData::selectedChannel, "<b>SELECT CHANNEL:</b> Chose active panel. I channels are linked pressing L or R buttons automatically unlink them." },
    { ParamData::doubleWindow, "<b>DOUBLE PANEL:</b> Allows to open double panel to see both channels settings. If the button is inactive, it means the plugin is launched in mono mode." },
    { ParamData::auditingOption, "<b>AUDITION:</b> When enabled then adjusting EQ params automatically separates selected frequency to hear changes more distinguish." },
};
} // namespace

juce::String TesselHintTexts::forParameter (int id)
{
    // Both channels of a knob map through controlOf to one control number, so they share one
    // entry.
    if (ParamData::isChannelControl (id))
        return juce::String::fromUTF8 (controlTexts[ParamData::controlOf (id)]);

    if (id == ParamData::channelLinked)
        return juce::String::fromUTF8 (channelLinkText);

    // Any other parameter gives the empty text.
    return {};
}

juce::String TesselHintTexts::forSetting (int id)
{
    // A linear scan over nine entries, where the first match wins.
    for (const auto& entry : settingTexts)
        if (entry.id == id)
            return juce::String::fromUTF8 (entry.text);

    return {};
}
