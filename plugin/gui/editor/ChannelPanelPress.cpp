#include "ChannelPanelPress.h"

#include "DoublePanelMode.h"

void ChannelPanelPress::apply (juce::ZrParamsManager& params, int channel)
{
    // The panels the window shows, not the raw setting: a mono window keeps
    // DOUBLE WINDOW from a stereo state but has no second channel to select.
    const auto doubleWindow = DoublePanelMode::shown (params);
    const auto linked = juce::roundToInt (params.getParamValue (ParamData::channelLinked)) != 0;

    if (doubleWindow && ! linked
        && (int) params.getNonAutomatableParamValue (ParamData::selectedChannel) != channel)
        params.setNonAutomatableParamValue (nullptr, ParamData::selectedChannel, channel);

    if ((int) params.getNonAutomatableParamValue (ParamData::mouseOverFilter) == ParamData::noFilterHandle)
        params.setNonAutomatableParamValue (nullptr, ParamData::mouseDragFilter, (int) ParamData::noFilterHandle);
}
