#include <benchmark/benchmark.h>

#include <TesselModules.h>

#include "BenchInstance.h"

namespace
{
// One frame of the snapshots bar sliding: the panel with its bar halfway
// out, drawn at the window's transform (0.5 x scale). The buttons' faces
// are cached, so a frame only copies images (goal: 5 ms or less).
void snapshotsBarSlideFrame (benchmark::State& state)
{
    // The framework, running until main() ends it.
    tessel::bench::benchProcess();
    const auto scale = (float) state.range (0);
    juce::ZrSnapshotsAnimated panel;
    panel.setSize (2664, 180);
    auto& bar = panel.getSnapshots();
    bar.getButton (0).setToggleState (true, juce::dontSendNotification);

    juce::Image frame (juce::Image::ARGB, juce::roundToInt (1332.0f * scale), juce::roundToInt (90.0f * scale), true);
    int y = 0;

    for (auto _ : state)
    {
        // A new position each frame, as the animator moves it.
        y = (y + 7) % 180;
        bar.setTopLeftPosition (0, -y);
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::scale (0.5f * scale));
        panel.paintEntireComponent (g, false);
    }
}

BENCHMARK (snapshotsBarSlideFrame)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
} // namespace
