/*
 * Draws the analyser's grid at the EQ chart's gain scale. Each entry of chartGains gets a
 * horizontal line and a right-aligned dB label, and the frequency axis gets vertical lines at
 * logarithmic positions. Both update methods clear the path they are given and rebuild it from the
 * base ruler's current width, height, frequency limits, line thickness and label area. gainToY
 * ties them to the chart gain range, which is set apart from the ruler's own level range.
 */
#include "Tessel_FftRuller.h"

#include <gui/widgets/GuiTheme.h>

#include <cmath>

Tessel_FftRuller::Tessel_FftRuller()
{
    backgroundColour = GuiTheme::chartBackgroundColour;
    textColour = juce::Colour (0xFF575757);
    cursorTextColour = juce::Colour (0xFFA0A0A0);
    linesColour = juce::Colour (0xFF575757);
    specialColour = juce::Colour (0xFFBDDAFF);
}

float Tessel_FftRuller::gainToY (float gainDb) const noexcept
{
    // The top of the range maps to y 0 and its start to chartHeight. For example, with a range of
    // -15..15 and a height of 300, 15 dB gives 0, 0 dB gives 150 and -15 dB gives 300.
    const auto top = chartGainRange.getEnd();
    return chartHeight * (top - gainDb) / (top - chartGainRange.getStart());
}

void Tessel_FftRuller::updateLinesPath (juce::Path& path)
{
    path.clear();
    const auto t = lineThickness;

    for (auto gain : chartGains)
        path.addRectangle (0.0f, gainToY ((float) gain) - t / 2.0f, chartWidth, t);

    // When fmax is not above twice fmin, no frequency line fits, so only the gain lines are drawn;
    // the negated test also returns on NaN.
    if (! (maxFrequency > 2.0f * minFrequency))
        return;

    // 2..9 x fmin, then every multiple of each following decade, below fmax.
    const auto decadesPerPixel = std::log10 (maxFrequency / minFrequency) / chartWidth;
    auto f = 2.0f * minFrequency;
    auto step = minFrequency;
    int n = 1;

    while (f < maxFrequency)
    {
        const auto x = std::log10 (f / minFrequency) / decadesPerPixel;
        path.addRectangle (x - t / 2.0f, 0.0f, t, chartHeight);
        f += step;

        // After eight additions the step becomes the current frequency, a tenfold jump. With fmin
        // 20, lines fall at 40 to 180 in steps of 20, then at 200 to 1800 in steps of 200, then at
        // 2000 onward.
        if (n == 8)
        {
            n = 0;
            step = f;
        }
        else
        {
            ++n;
        }
    }
}

juce::Rectangle<float> Tessel_FftRuller::chartLabelBox (int gainDb) const noexcept
{
    const auto& box = levelLabelArea;
    // The box starts at the right edge of the level label area, is widened and heightened from it,
    // and is rounded to whole pixels.
    const auto x = std::round (box.getX() + box.getWidth());
    const auto w = std::round (1.2f * box.getWidth());
    const auto h = std::round (1.44f * box.getHeight());
    return { x, gainToY ((float) gainDb) - h / 2.0f, w, h };
}

void Tessel_FftRuller::updateSpecialPath (juce::Path& path)
{
    // The labels are added as glyph outlines, so they become part of the special path.
    const auto font = juce::Font (1.2f * labelFont.getHeight());
    path.clear();

    for (auto gain : chartGains)
        juce::zr_path_helpers::addTextToPath (path, font, juce::String (gain), chartLabelBox (gain),
                                              juce::Justification::centredRight, 1, 0.0f, false);
}
