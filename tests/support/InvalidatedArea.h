#pragma once

#include <TesselModules.h>

#include <utility>

namespace tessel::test
{
// What a window would repaint of a component that has none: set as the
// component's cached image, it collects the areas the component and its
// children invalidate, in the component's coordinates.
struct InvalidatedArea : juce::CachedComponentImage
{
    explicit InvalidatedArea (juce::Rectangle<int> wholeComponent) : whole (wholeComponent) {}

    void paint (juce::Graphics&) override {}
    void releaseResources() override {}

    bool invalidateAll() override
    {
        ++requests;
        area = whole;
        return false;
    }

    bool invalidate (const juce::Rectangle<int>& r) override
    {
        ++requests;
        area.add (r.getIntersection (whole));
        return false;
    }

    // The area asked for since the last take.
    juce::RectangleList<int> take() { return std::exchange (area, {}); }

    const juce::Rectangle<int> whole;
    juce::RectangleList<int> area;
    int requests = 0;
};
} // namespace tessel::test
