/*
 * Converts between the ruler's ranges and its pixel size, and builds its grid and label texts.
 * Levels map linearly and frequencies on a base-10 logarithmic scale, both from the fields set on
 * the struct. The four text functions are static and read no fields.
 */
namespace juce
{
float ZrFftRullerScale::levelStep() const noexcept
{
    const auto span = maxDecibels - minDecibels;

    // A span below 40 dB, negative ones included, gets 5 dB steps; for example, the default -90 to
    // 0 dB (span 90) gets 10 dB steps.
    if (span < 40.0f)
        return 5.0f;

    return std::abs (span) < 100.0f ? 10.0f : 20.0f;
}

float ZrFftRullerScale::levelToY (float decibels) const noexcept
{
    // With the defaults (-90 to 0 dB, height 200), -90 maps to 200, -45 to 100 and 0 to 0.
    return (decibels - minDecibels) * -height / (maxDecibels - minDecibels) + height;
}

float ZrFftRullerScale::yToLevel (float yPos) const noexcept
{
    return (yPos - height) * (maxDecibels - minDecibels) / -height + minDecibels;
}

float ZrFftRullerScale::frequencyToX (float hz) const noexcept
{
    // With the defaults (10 Hz to 30 kHz, width 1000), 1000 Hz gives log10(100) × 1000 /
    // log10(3000), about 575.
    return std::log10 (hz / minFrequency) * width / std::log10 (maxFrequency / minFrequency);
}

float ZrFftRullerScale::xToFrequency (float xPos) const noexcept
{
    return minFrequency * std::pow (10.0f, std::log10 (maxFrequency / minFrequency) / width * xPos);
}

std::vector<float> ZrFftRullerScale::gridLevels() const
{
    std::vector<float> levels;
    const auto step = levelStep();

    // Starting one step below the top and stopping above the bottom leaves out both ends: -90 to 0
    // dB in 10 dB steps gives -10 down to -80, eight levels.
    for (auto v = maxDecibels - step; v > minDecibels; v -= step)
        levels.push_back (v);

    return levels;
}

std::vector<ZrFftRullerScale::Frequency> ZrFftRullerScale::gridFrequencies() const
{
    std::vector<Frequency> frequencies;

    // A non-positive start could never grow past the maximum.
    if (! (minFrequency > 0.0f) || ! (maxFrequency > 2.0f * minFrequency))
        return frequencies;

    auto step = minFrequency;
    auto f = 2.0f * minFrequency;
    auto multiple = 2;

    while (f < maxFrequency)
    {
        frequencies.push_back ({ f, multiple });
        f += step;

        // After 9 × the decade, f has just reached the next decade: with a 10 Hz minimum, 90 is
        // followed by f = 100, and the step becomes 100.
        if (multiple == 9)
        {
            step = f;
            multiple = 1;
        }
        else
        {
            ++multiple;
        }
    }

    return frequencies;
}

String ZrFftRullerScale::levelLabel (float decibels)
{
    return String (decibels);
}

String ZrFftRullerScale::frequencyLabel (float hz)
{
    if (hz < 1000.0f)
        return String (hz);

    // 2000 Hz gives "2k", and 2500 Hz gives "2.5k".
    const auto wholeKilohertz = roundToInt (hz) % 1000 == 0;
    return String (hz / 1000.0f, wholeKilohertz ? 0 : 1) + "k";
}

String ZrFftRullerScale::cursorLevelText (float decibels)
{
    // -45.26 dB gives "-45.3"; from ±100 dB on, the value is rounded to a whole number.
    if (std::abs (decibels) < 100.0f)
        return String (decibels, 1);

    return String ((int) std::nearbyint (decibels));
}

String ZrFftRullerScale::cursorFrequencyText (float hz)
{
    const auto magnitude = std::abs (hz);

    if (magnitude < 100.0f)
        return String (hz, 1);

    if (magnitude < 1000.0f)
        return String (roundToInt (hz));

    // 1234 Hz gives "1.23k", and 12345 Hz gives "12.3k".
    if (magnitude < 10000.0f)
        return String (hz / 1000.0f, 2) + "k";

    return String (hz / 1000.0f, 1) + "k";
}
} // namespace juce
