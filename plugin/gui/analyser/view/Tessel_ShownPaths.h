#pragma once

#include <TesselModules.h>

#include <optional>
#include <vector>

// The spectra as they were last handed to the screen, a hidden bus's as an
// empty path: what the view's layers draw. A builder whose paths lie within
// a small part of a pixel of these changes nothing one can see, so neither
// the display refresh nor any other repaint draws the layers again for it:
// a chart whose fall has settled, or that holds a steady tone, stays still.
class Tessel_ShownPaths
{
public:
    // True when a path of the builder has moved away from what is shown
    // (by more than the tolerance anywhere, or in its shape), or a bus was
    // shown or hidden; all of them then count as shown. A builder that has
    // not changed since the last look is not compared again.
    bool takeIfMoved (const juce::ZrFftChartBuilder& builder);

    int getNumBuses() const noexcept { return (int) shown.size(); }
    const juce::Path& getPath (int bus) const { return shown[(size_t) bus]; }

    static bool isNear (const juce::Path& a, const juce::Path& b, float tolerance);

    static constexpr float tolerancePx = 0.05f;

private:
    std::vector<juce::Path> shown;
    std::optional<juce::uint64> lookedAt; // the builder's path changes at the last look
};
