#pragma once

#include "PassiveBandHandle.h"
#include "PassivePartGraphNode.h"

#include <gui/widgets/ChartBands.h>

#include <memory>

// The classes of a band, picked by its row: each band has a node, handle
// and value box class of its own.
namespace ChartBandParts
{
std::unique_ptr<PassivePartGraphNode> makeNode (ChartBands::Index band, TesselParamsManager& params, int channel);

// The handle of the band on the channel, in the given colour, kept on point.
std::unique_ptr<PassiveBandHandle> makeHandle (ChartBands::Index band, TesselParamsManager& params, int channel,
                                               juce::Colour colour, juce::Point<float>& point);

std::unique_ptr<ChartTextBox> makeValueBox (ChartBands::Index band, TesselParamsManager& params, int channel);
} // namespace ChartBandParts
