#pragma once

#include <TesselModules.h>

// What the analyser view does on each display refresh, apart from painting:
// take the newest spectra, unless a change of the engine's settings waits.
// Once spectra stop coming the engine's hand-over clears its storages by
// itself, after a pause measured from the usual gap between spectra (hop,
// sample rate and host block), so the chart falls to the floor instead of
// freezing; a count of display refreshes cannot tell that pause from the
// gap on a fast display. Message thread.
class Tessel_AnalyserRefresh
{
public:
    using Spectra = std::vector<juce::AudioBuffer<float>>;

    // The engine as the display sees it.
    struct Source
    {
        virtual ~Source() = default;
        // False while a change of the engine's settings waits to be applied:
        // nothing may be taken then.
        virtual bool isReadable() = 0;
        // The spectra on display, after taking a new block if there is one.
        virtual const Spectra* takeBlock() = 0;
    };

    // The spectra to draw this refresh, or nullptr when nothing may be drawn.
    const Spectra* refresh (Source& source);
};
