#include "ChannelPanelPress.h"

void ChannelPanelPress::apply (juce::ZrParamsManager& params, int channel)
{
    const auto doubleWindow = (bool) params.getNonAutomatableParamValue (ParamData::doubleWindow);
    const auto linked = juce::roundToInt (params.getParamValue (ParamData::channelLinked)) != 0;

    if (doubleWindow && ! linked
        && (int) params.getNonAutomatableParamValue (ParamData::selectedChannel) != channel)
        params.setNonAutomatableParamValue (nullptr, ParamData::selectedChannel, channel);

    if ((int) params.getNonAutomatableParamValue (ParamData::mouseOverFilter) == ParamData::noFilterHandle)
        params.setNonAutomatableParamValue (nullptr, ParamData::mouseDragFilter, (int) ParamData::noFilterHandle);
}
