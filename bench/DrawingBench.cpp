#include <benchmark/benchmark.h>

#include <TesselModules.h>
#include <gui/widgets/ConicalGradient.h>

namespace
{
// A one-megapixel shadow mask; the blur's cost should hardly depend on
// the radius (goal: about 5 ms per megapixel or less).
void stackBlurOneMegapixel (benchmark::State& state)
{
    juce::Image mask (juce::Image::SingleChannel, 1000, 1000, true);
    {
        juce::Graphics g (mask);
        g.setColour (juce::Colours::white);
        g.fillRoundedRectangle (200.0f, 200.0f, 600.0f, 600.0f, 40.0f);
    }

    for (auto _ : state)
        juce::applyStackBlur (mask, (unsigned int) state.range (0));

    state.SetItemsProcessed (state.iterations() * 1000 * 1000);
}

BENCHMARK (stackBlurOneMegapixel)->Arg (2)->Arg (30)->Arg (254)->Unit (benchmark::kMillisecond);

// The largest conical disc the knob images use: it bounds how long the
// window takes to open the first time.
void conicalGradientKnobDisc (benchmark::State& state)
{
    constexpr float diameter = 234.0f;
    juce::ColourGradient metal (juce::Colour (0xFF8A8A8A), diameter, 0.0f, juce::Colour (0xFF8A8A8A), 0.0f, 0.0f, false);
    metal.addColour (0.125, juce::Colour (0xFFE0E0E0));
    metal.addColour (0.375, juce::Colour (0xFF505050));
    metal.addColour (0.625, juce::Colour (0xFFE0E0E0));
    metal.addColour (0.875, juce::Colour (0xFF505050));

    juce::Image target (juce::Image::ARGB, 240, 240, true);

    for (auto _ : state)
    {
        juce::Graphics g (target);
        fillConicalGradient (&g, metal, diameter, 240.0f, 0.0f, 0.0f, 0.0f);
    }
}

BENCHMARK (conicalGradientKnobDisc)->Unit (benchmark::kMillisecond);
} // namespace
