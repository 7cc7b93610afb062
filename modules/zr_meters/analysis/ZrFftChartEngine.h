#pragma once

namespace juce
{
// What the chart builder needs from the analysis engine it draws for. The engine
// (juce::ZrFftProcessor) implements it; all calls come from the message thread.
class ZrFftChartEngine
{
public:
    virtual ~ZrFftChartEngine() = default;

    // Takes the chart on: prepares it with prepareToDraw and engages its buses. A
    // chart that replaces another one stops the analysis thread first; attaching the
    // chart that is already attached does nothing.
    virtual void attachChart (ZrFftChartTarget& chart) = 0;

    // Lets the chart go, if it is the attached one, and stops the analysis thread
    // before returning, so the chart may be deleted then.
    virtual void detachChart (ZrFftChartTarget& chart) = 0;

    // Whether the display shows a tap; a tap nobody looks at is not fed or analysed
    // either. The audio and analysis threads read the flag, so the engine keeps it
    // atomic.
    virtual void setTapEnabled (int tap, bool enabled) = 0;

    // Hands every tap a new processor-side dummy plot through the pending-plot
    // exchange; called by a builder that is going away, before it detaches.
    virtual void releaseFilterSpectralPlots() = 0;
};
} // namespace juce
