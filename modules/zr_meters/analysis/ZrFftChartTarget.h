#pragma once

namespace juce
{
// The chart scale the analysis thread maps each spectrum into: the chart's top y and
// height, the floor y on which silence rests, and the displayed level range.
struct ZrFftChartScale
{
    float top = 0.0f;
    float height = 0.0f;
    float floorY = 0.0f;
    float minDecibels = -90.0f;
    float maxDecibels = 0.0f;
};

// What the analysis engine needs of the chart it maps its spectra for. The window's
// chart builder implements it; the engine knows nothing else of the window.
class ZrFftChartTarget
{
public:
    virtual ~ZrFftChartTarget() = default;

    // Analysis thread, while it maps a frame.
    virtual ZrFftChartScale getPublishedScale() const noexcept = 0;

    // Message thread, when the engine takes the chart on: the rate, transform size
    // and number of buses the spectra will come with.
    virtual void prepareToDraw (int sampleRate, int fftSize, int numBusesToDraw) = 0;

    // Message thread: whether a bus is drawn.
    virtual void setEngagedBus (int bus, bool engaged) = 0;
};
} // namespace juce
