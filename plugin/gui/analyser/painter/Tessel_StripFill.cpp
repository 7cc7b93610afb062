#include "Tessel_StripFill.h"

void Tessel_StripFill::fill (juce::Graphics& g, const juce::Path& path)
{
    const auto clip = g.getClipBounds();

    // Under a scaling transform the strip edges would fall between device rows.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f || clip.getHeight() <= stripRows)
    {
        g.fillPath (path);
        return;
    }

    for (auto y = clip.getY(); y < clip.getBottom(); y += stripRows)
    {
        juce::Graphics::ScopedSaveState state (g);

        if (g.reduceClipRegion (clip.getX(), y, clip.getWidth(), juce::jmin (stripRows, clip.getBottom() - y)))
            g.fillPath (path);
    }
}
