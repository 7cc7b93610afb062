#pragma once

#include <gui/GuiFixture.h>

#include <gui/analyser/view/Tessel_FftAnalyserView.h>
#include <meters/FftTestSupport.h>

namespace tessel::test
{
// A plug-in instance whose analysis engine the host has prepared, with the
// analyser view of a window over it.
class AnalyserFixture : public GuiFixture
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

protected:
    juce::ZrFftProcessor& engine() { return instance->fftProcessor; }

    void setting (int id, const juce::var& value) { hub().setNonAutomatableParamValue (nullptr, id, value); }

    // The host prepares playback; the engine applies it on the message thread.
    bool prepareEngine()
    {
        instance->prepareToPlay (sampleRate, blockSize);
        return pumpUntil ([this] { return engine().getNumTaps() > 0 && engine().isSettled(); });
    }

    bool settle()
    {
        return pumpUntil ([this] { return engine().isSettled(); });
    }

    std::unique_ptr<Tessel_FftAnalyserView> makeView (int width = 1332, int height = 296)
    {
        auto view = std::make_unique<Tessel_FftAnalyserView> (hub(), engine());
        view->setBounds (0, 0, width, height);
        return view;
    }
};

// The host's audio thread through the instance's processBlock, at about
// real time, playing noise (broadband, so every part of the chart shows).
class NoiseHost
{
public:
    NoiseHost (juce::AudioProcessor& processor, int blockSamples, float level)
        : thread ([&processor, level, random = juce::Random (7), midi = juce::MidiBuffer()] (juce::AudioBuffer<float>& block) mutable {
              for (int c = 0; c < block.getNumChannels(); ++c)
                  for (int i = 0; i < block.getNumSamples(); ++i)
                      block.setSample (c, i, level * (2.0f * random.nextFloat() - 1.0f));

              processor.processBlock (block, midi);
          },
                  2, blockSamples, AnalyserFixture::sampleRate)
    {
    }

    void start() { thread.start(); }
    void stop() { thread.stop(); }

private:
    AudioThread thread;
};
} // namespace tessel::test
