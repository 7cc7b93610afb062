#include <benchmark/benchmark.h>

#include <core/Main.h>
#include <gui/widgets/Tessel_Encoder.h>
#include <gui/widgets/Tessel_LAF.h>

#include "BenchInstance.h"

#include <memory>

namespace
{
// One plug-in instance with its hub for all knob benchmarks.
struct KnobRig
{
    KnobRig()
    {
        instance->paramsManager.setNonAutomatableParamValue (nullptr, ParamData::quantizeKnobs, false);
    }

    static KnobRig& get() { return tessel::bench::sharedRig<KnobRig>(); }

    std::unique_ptr<TesselPluginInstance> instance = tessel::bench::makeBenchInstance();
};

// A knob of the window at a window scale: 117 design units wide.
struct Knob
{
    explicit Knob (int scale) : knob (KnobRig::get().instance->paramsManager, ParamData::loBoostCh1)
    {
        knob.setLookAndFeel (&look);
        knob.setBounds (0, 0, 117 * scale, 117 * scale);
        target = juce::Image (juce::Image::ARGB, knob.getWidth(), knob.getHeight(), true);
    }

    ~Knob() { knob.setLookAndFeel (nullptr); }

    Tessel_LAF look;
    Tessel_Encoder knob;
    juce::Image target;
};

void KnobRepaint (benchmark::State& state)
{
    Knob k ((int) state.range (0));

    for (auto _ : state)
    {
        juce::Graphics g (k.target);
        k.knob.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (k.target.getPixelData());
    }
}

// One step of a drag: the hub write with its listeners, then the repaint
// that every drag step causes.
void KnobDragStep (benchmark::State& state)
{
    Knob k ((int) state.range (0));
    auto& hub = KnobRig::get().instance->paramsManager;
    float value = 0.0f;

    hub.beginParamGesture (nullptr, ParamData::loBoostCh1);

    for (auto _ : state)
    {
        value = value >= 10.0f ? 0.0f : value + 0.1f;
        k.knob.setValue (value, juce::sendNotificationSync);
        juce::Graphics g (k.target);
        k.knob.paintEntireComponent (g, false);
    }

    hub.endParamGesture (nullptr, ParamData::loBoostCh1);
}
} // namespace

BENCHMARK (KnobRepaint)->Arg (1)->Arg (2);
BENCHMARK (KnobDragStep)->Arg (1)->Arg (2);
