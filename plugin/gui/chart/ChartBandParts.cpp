/*
 * Factories that map a band row to its own node, handle and value box class for one channel. The
 * node and the handle take the band's bit for that channel from its ChartBands row. The node also
 * takes the row's colour, while the handle takes its colour from the caller. numBands, or any
 * value outside the four bands, yields an empty pointer.
 */
#include "ChartBandParts.h"

namespace ChartBandParts
{

std::unique_ptr<PassivePartGraphNode> makeNode (ChartBands::Index band, TesselParamsManager& params, int channel)
{
    const auto& row = ChartBands::bands[band];
    const auto colour = *row.colour;
    // This is the same bit makeHandle computes, so a node and a handle built for one band and
    // channel carry matching ids.
    const auto bit = row.bitFor (channel);

    switch (band)
    {
        case ChartBands::loBoostBand: return std::make_unique<LoBoostPartGraphNode> (params, channel, colour, bit);
        case ChartBands::loCutBand: return std::make_unique<LoCutPartGraphNode> (params, channel, colour, bit);
        case ChartBands::hiBoostBand: return std::make_unique<HiBoostPartGraphNode> (params, channel, colour, bit);
        case ChartBands::hiCutBand: return std::make_unique<HiCutPartGraphNode> (params, channel, colour, bit);
        // Listing numBands covers every enumerator in the switch; the case falls through to the
        // empty return.
        case ChartBands::numBands: break;
    }

    return {};
}

std::unique_ptr<PassiveBandHandle> makeHandle (ChartBands::Index band, TesselParamsManager& params, int channel,
                                               juce::Colour colour, juce::Point<float>& point)
{
    // The colour comes from the argument here, not from row.colour, so the caller chooses it.
    const auto bit = ChartBands::bands[band].bitFor (channel);

    switch (band)
    {
        case ChartBands::loBoostBand: return std::make_unique<PassiveLoBoostFilterHandle> (params, bit, channel, colour, point);
        case ChartBands::loCutBand: return std::make_unique<PassiveLoCutFilterHandle> (params, bit, channel, colour, point);
        case ChartBands::hiBoostBand: return std::make_unique<PassiveHiBoostFilterHandle> (params, bit, channel, colour, point);
        case ChartBands::hiCutBand: return std::make_unique<PassiveHiCutFilterHandle> (params, bit, channel, colour, point);
        case ChartBands::numBands: break;
    }

    return {};
}

std::unique_ptr<ChartTextBox> makeValueBox (ChartBands::Index band, TesselParamsManager& params, int channel)
{
    switch (band)
    {
        // Value boxes take only the channel; they need no bit or colour.
        case ChartBands::loBoostBand: return std::make_unique<PassiveLobChartTextBox> (params, channel);
        case ChartBands::loCutBand: return std::make_unique<PassiveLocChartTextBox> (params, channel);
        case ChartBands::hiBoostBand: return std::make_unique<PassiveHibChartTextBox> (params, channel);
        case ChartBands::hiCutBand: return std::make_unique<PassiveHicChartTextBox> (params, channel);
        case ChartBands::numBands: break;
    }

    return {};
}
} // namespace ChartBandParts
