#pragma once

namespace juce
{
    // The vertical scale the analysis engine maps levels with, in the chart's
    // own pixel coordinates. Smaller y is louder.
    struct ZrFftChartScale
    {
        float top = 0.0f;
        float height = 0.0f;
        float floorY = 0.0f;
        float minDecibels = -90.0f;
        float maxDecibels = 0.0f;
    };

    // What the analysis engine needs of the window-side chart builder
    // (juce::ZrFftChartBuilder implements it). The engine holds at most one.
    class ZrFftChartSink
    {
    public:
        virtual ~ZrFftChartSink() = default;

        // Analysis thread, once per frame: the scale as last published. Each
        // value is published atomically by itself; a frame mapped with a mix of
        // old and new values is replaced by the next one.
        virtual ZrFftChartScale getChartScale() const noexcept = 0;

        // Message thread: the engine's sample rate, FFT size and tap count changed.
        virtual void prepareToDraw (int sampleRate, int fftSize, int numBuses) = 0;

        // Message thread: whether a tap's spectrum is drawn.
        virtual void setEngagedBus (int bus, bool engaged) = 0;
    };
}
