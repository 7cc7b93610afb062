#include "Tessel_BandedFill.h"

void Tessel_BandedFill::fill (juce::Graphics& g, const juce::Path& path)
{
    const auto clip = g.getClipBounds();

    // Under a scaling transform the band edges would fall between device rows.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f || clip.getHeight() <= bandRows)
    {
        g.fillPath (path);
        return;
    }

    for (auto y = clip.getY(); y < clip.getBottom(); y += bandRows)
    {
        juce::Graphics::ScopedSaveState state (g);

        if (g.reduceClipRegion (clip.getX(), y, clip.getWidth(), juce::jmin (bandRows, clip.getBottom() - y)))
            g.fillPath (path);
    }
}
