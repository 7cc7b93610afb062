#pragma once

#include "../../TesselModules.h"

// What the analyser view does on each display refresh, apart from painting:
// take the newest spectra if there are any, and once they stop coming, clear
// the engine's storages so that the chart falls to the floor instead of
// freezing. Message thread.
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
        virtual bool hasNewBlock() = 0;
        // The spectra on display, after taking a new block if there is one.
        virtual const Spectra* takeBlock() = 0;
        virtual void clearStorages() = 0;
    };

    // Refreshes in a row without a block that are still taken for a gap
    // between blocks; the next one clears.
    static constexpr int toleratedSilentRefreshes = 11;

    // The spectra to draw this refresh, or nullptr when nothing may be drawn.
    const Spectra* refresh (Source& source);

    bool areBlocksArriving() const noexcept { return blocksArriving; }
    int getSilentRefreshes() const noexcept { return silentRefreshes; }

private:
    int silentRefreshes = 0;
    bool blocksArriving = false;
};
