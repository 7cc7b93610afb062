#pragma once

#include <TesselModules.h>

// What a press on a channel panel's own background does (presses on its
// knobs, switches and meters go to them). With both panels shown and the
// channels unlinked it selects the panel's channel; and a press that is not
// over a chart band ends whatever band drag the chart may still think runs.
namespace ChannelPanelPress
{
void apply (juce::ZrParamsManager& params, int channel);
}
