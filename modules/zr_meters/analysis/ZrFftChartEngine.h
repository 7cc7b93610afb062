#pragma once

namespace juce
{
    class ZrFftChartBuilder;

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

    // What the chart builder needs from the analysis engine it draws for. The engine
    // (juce::ZrFftProcessor) implements it; all calls come from the message thread.
    class ZrFftChartEngine
    {
    public:
        virtual ~ZrFftChartEngine() = default;

        // Attaches the builder (prepares it with prepareToDraw and engages its buses),
        // or detaches it with nullptr, which stops the analysis thread before returning.
        // Attaching the builder that is already attached does nothing.
        virtual void attachFftPathBuilder (ZrFftChartBuilder* builder) = 0;

        // Writes the tap's enabled flag into the installed buffer-set layout, when the
        // layout has that tap, so that a tap nobody looks at is not analysed either.
        // The audio and analysis threads read the flag, so the engine keeps it atomic.
        virtual void setTapEnabled (int tap, bool enabled) = 0;

        // Hands every tap a new processor-side dummy plot through the pending-plot
        // exchange; called by a builder that is going away, before it detaches.
        virtual void releaseFilterSpectralPlots() = 0;
    };
}
