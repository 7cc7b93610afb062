// The chart view (the analyser under the EQ chart) with the analyser on, at
// the three analyser heights, scale 1 and scale 2, with pink noise and with
// a sine sweep played through the real instance and analysis engine; once
// with no unit and once connected, where the input spectrum has the
// equaliser's response (LO BOOST and HI BOOST at 10) taken out.
#include "GalleryPage.h"

#include <core/Main.h>
#include <gui/analyser/view/TesselChartView.h>
#include <gui/editor/WindowLayout.h>

#include <functional>

namespace TESSEL_GALLERY_PAGE_NAMESPACE
{
using namespace ParamData;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int playedBlocks = 48; // about half a second

void setting (TesselParamsManager& hub, int id, const juce::var& v) { hub.setNonAutomatableParamValue (nullptr, id, v); }

// Paul Kellet's economy pink filter over white noise.
struct PinkNoise
{
    juce::Random random { 3 };
    float b0 = 0, b1 = 0, b2 = 0;

    float next()
    {
        const auto white = random.nextFloat() * 2.0f - 1.0f;
        b0 = 0.99765f * b0 + white * 0.0990460f;
        b1 = 0.96300f * b1 + white * 0.2965164f;
        b2 = 0.57000f * b2 + white * 1.0526913f;
        return 0.12f * (b0 + b1 + b2 + white * 0.1848f);
    }
};

// A logarithmic sweep from 30 Hz to 16 kHz over the played blocks.
struct Sweep
{
    double phase = 0.0;
    int sample = 0;

    float next()
    {
        const auto t = (double) sample++ / (playedBlocks * blockSize);
        const auto hz = 30.0 * std::pow (16000.0 / 30.0, t);
        phase += juce::MathConstants<double>::twoPi * hz / sampleRate;
        return 0.3f * (float) std::sin (phase);
    }
};

struct Signal
{
    const char* name;
    std::function<std::function<float()>()> make;
};

const Signal signals[] {
    { "pink noise", [] { return [n = std::make_shared<PinkNoise>()] { return n->next(); }; } },
    { "sine sweep", [] { return [s = std::make_shared<Sweep>()] { return s->next(); }; } },
};

void setEq (TesselParamsManager& hub, bool boosted)
{
    for (int channel = 0; channel < 2; ++channel)
    {
        hub.setParamValue (nullptr, idFor (engage, channel), boosted ? 1.0f : 0.0f);
        hub.setParamValue (nullptr, idFor (loHz, channel), 60.0f);
        hub.setParamValue (nullptr, idFor (loBoost, channel), boosted ? 10.0f : 0.0f);
        hub.setParamValue (nullptr, idFor (hiBoostKHz, channel), 10000.0f);
        hub.setParamValue (nullptr, idFor (hiBoost, channel), boosted ? 10.0f : 0.0f);
    }
}

// Plays the signal through the instance at about real time, refreshing the
// display as a 60 Hz screen would.
void play (TesselPluginInstance& instance, Tessel_FftAnalyserView& view, std::function<float()> signal)
{
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;

    for (int b = 0; b < playedBlocks; ++b)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto v = signal();
            block.setSample (0, i, v);
            block.setSample (1, i, v);
        }

        instance.processBlock (block, midi);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        view.refreshDisplay();
    }
}

juce::Image render (int scale)
{
    const auto fresh = tessel::gallery::freshInstance();
    auto& instance = *fresh;
    auto& hub = instance.paramsManager;
    instance.prepareToPlay (sampleRate, blockSize);

    const int w = 1332 * scale, caption = 30 * scale;
    std::vector<std::pair<juce::String, juce::Image>> rows;

    setting (hub, scaleFactor, (double) scale);
    setting (hub, analyserZoom, -90.0);
    setting (hub, analyserOnOff, true);

    for (int height = 0; height < 3; ++height)
    {
        const auto h = TesselWindowLayout::chartViewBounds ({ w, 4000 }, (float) scale, height, false, false).getHeight();

        for (const auto& signal : signals)
        {
            for (bool connected : { false, true })
            {
                setting (hub, analyserHeight, height);
                setting (hub, isConnected, connected);
                setEq (hub, connected);

                TesselChartView view (hub, instance.fftProcessor);
                view.setSize (w, h);
                view.setVisible (true);

                // The engine applies the new layout and takes the view's curve in.
                juce::MessageManager::getInstance()->runDispatchLoopUntil (250);
                play (instance, view.getAnalyserView(), signal.make());

                rows.emplace_back (juce::String ("height ") + juce::String (height + 1) + ", " + signal.name
                                       + (connected ? ", connected (response taken out)" : ", no unit"),
                                   view.createComponentSnapshot (view.getLocalBounds(), true, 1.0f));
            }
        }
    }

    instance.releaseResources();

    int total = 0;
    for (auto& row : rows)
        total += caption + row.second.getHeight();

    auto image = tessel::gallery::makeCanvas (w, total);
    juce::Graphics g (image);
    int top = 0;

    for (auto& row : rows)
    {
        tessel::gallery::drawCaption (g, row.first, { 0, top, w, caption });
        g.drawImageAt (row.second, 0, top + caption);
        top += caption + row.second.getHeight();
    }

    return image;
}

using tessel::gallery::Timing;
const tessel::gallery::PageRegistration scale1 (
    "analyser-x1", [] { return render (1); }, Timing::realTime);
const tessel::gallery::PageRegistration scale2 (
    "analyser-x2", [] { return render (2); }, Timing::realTime);
} // namespace TESSEL_GALLERY_PAGE_NAMESPACE
