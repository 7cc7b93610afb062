#pragma once

namespace juce
{
// The analyser ruler's geometry and texts: levels on a linear y axis (maxDecibels at
// the top, minDecibels at the bottom), frequencies on a base-10 logarithmic x axis
// (minFrequency at 0, maxFrequency at width).
struct ZrFftRullerScale
{
    float minDecibels = -90.0f, maxDecibels = 0.0f;
    float minFrequency = 10.0f, maxFrequency = 30000.0f;
    float width = 1000.0f, height = 200.0f;

    struct Frequency
    {
        float hz;
        int multiple; // 1 to 9: the frequency is multiple × its decade
    };

    float levelStep() const noexcept;
    float levelToY (float decibels) const noexcept;
    float yToLevel (float y) const noexcept;
    float frequencyToX (float hz) const noexcept;
    float xToFrequency (float x) const noexcept;

    // Levels with a grid line, from the top down; neither end of the range has one.
    std::vector<float> gridLevels() const;

    // 2, 3, ... 9 × minFrequency, then 10, 20, ... 90 × minFrequency and so on,
    // below maxFrequency; empty unless maxFrequency > 2 × minFrequency.
    std::vector<Frequency> gridFrequencies() const;

    static String levelLabel (float decibels);
    static String frequencyLabel (float hz);
    static String cursorLevelText (float decibels);
    static String cursorFrequencyText (float hz);
};
} // namespace juce
