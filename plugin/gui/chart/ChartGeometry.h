#pragma once

#include <TesselModules.h>

#include <cmath>

// The EQ chart's axes, which the analyser behind it shares: frequency on a
// log scale across, level in dB up. The chart view holds one and hands it to
// the chart's nodes and handles and to the analyser's builder and ruler.
struct ChartGeometry
{
    // The unit's whole audible reach and its full boost and cut, so every
    // band's handle stays on the chart.
    juce::Range<float> frequencyRange { 10.0f, 35000.0f };
    juce::Range<float> gainRange { -20.0f, 20.0f };

    // The column of a frequency on an axis of the given span and width: the
    // ruler's scale, so the curves, handles and audition shades sit on its grid.
    static float frequencyToColumn (juce::Range<float> span, float width, float hz) noexcept
    {
        return scaleOf (span, width).frequencyToX (hz);
    }

    // The frequency under a column, as a dragged handle reads it. Interpolated
    // between the ends' logarithms, which rounds a few units in the last place
    // apart from the ruler's cursor readout; kept, so drags land where they did.
    static float columnToFrequency (juce::Range<float> span, float width, float x) noexcept
    {
        const float logLow = std::log10 (span.getStart());
        const float logHigh = std::log10 (span.getEnd());
        return std::pow (10.0f, logLow + (logHigh - logLow) * x / width);
    }

private:
    static juce::ZrFftRullerScale scaleOf (juce::Range<float> span, float width) noexcept
    {
        juce::ZrFftRullerScale scale;
        scale.minFrequency = span.getStart();
        scale.maxFrequency = span.getEnd();
        scale.width = width;
        return scale;
    }
};
