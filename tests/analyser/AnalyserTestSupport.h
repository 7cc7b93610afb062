#pragma once

#include <gui/GuiFixture.h>

#include <gui/analyser/Tessel_FftAnalyserView.h>

#include <atomic>
#include <thread>

namespace tessel::test
{
// A plug-in instance whose analysis engine the host has prepared, with the
// analyser view of a window over it.
class AnalyserFixture : public GuiFixture
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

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

// The host's audio thread: noise, block after block, through the instance's
// processBlock, roughly in real time.
class NoiseHost
{
public:
    NoiseHost (juce::AudioProcessor& processorToRun, int blockSamples, float level)
        : processor (processorToRun), block (2, blockSamples), amplitude (level)
    {
    }

    ~NoiseHost() { stop(); }

    void start()
    {
        running.store (true);
        thread = std::thread ([this] { run(); });
    }

    void stop()
    {
        running.store (false);

        if (thread.joinable())
            thread.join();
    }

private:
    void run()
    {
        juce::Random random (7);
        juce::MidiBuffer midi;

        while (running.load())
        {
            for (int c = 0; c < block.getNumChannels(); ++c)
                for (int i = 0; i < block.getNumSamples(); ++i)
                    block.setSample (c, i, amplitude * (2.0f * random.nextFloat() - 1.0f));

            processor.processBlock (block, midi);
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

    juce::AudioProcessor& processor;
    juce::AudioBuffer<float> block;
    float amplitude;
    std::atomic<bool> running { false };
    std::thread thread;
};
} // namespace tessel::test
