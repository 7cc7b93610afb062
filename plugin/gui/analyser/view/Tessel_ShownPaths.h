#pragma once

#include <TesselModules.h>

#include <vector>

// The spectra as they were last handed to the screen. A display refresh
// whose paths lie within a small part of a pixel of these changes nothing
// one can see, so the view is not painted again for it: a chart whose fall
// has settled stays still.
class Tessel_ShownPaths
{
public:
    // True when a path of the builder has moved away from what is shown
    // (by more than the tolerance anywhere, or in its shape); all of them
    // then count as shown.
    bool takeIfMoved (const juce::ZrFftChartBuilder& builder);

    // Forgets what is shown, so the next refresh counts as a change.
    void forget() { shown.clear(); }

    static bool isNear (const juce::Path& a, const juce::Path& b, float tolerance);

    static constexpr float tolerancePx = 0.05f;

private:
    std::vector<juce::Path> shown;
};
