#pragma once

#include <core/TesselAudioCallbacks.h>

#include <support/MessageThread.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

namespace tessel::test
{
// The window's chart builder, sized so that 10 pixels make a dB: 0 dB at
// y 0, -90 dB at y 900, the floor at y 930.
struct TestChart
{
    explicit TestChart (juce::ZrFftProcessor& engineToFeed) : engine (engineToFeed), builder (engineToFeed) {}

    // Sizes the builder and attaches it to the engine, as the analyser view does.
    void attach()
    {
        builder.setBounds ({ 0.0f, 0.0f, 600.0f, 900.0f });
        builder.updateBounds();
        engine.attachChart (builder);
    }

    void detach() { engine.detachChart (builder); }

    static float toDecibels (float y) { return -y / 10.0f; }
    static constexpr float floorY = 930.0f;

    juce::ZrFftProcessor& engine;
    juce::ZrFftChartBuilder builder;
};

// Adds the same number of dB to every bin of every channel.
class ConstantCurvePlot : public juce::ZrFilterSpectralPlot
{
public:
    explicit ConstantCurvePlot (float decibelsToAdd) : decibels (decibelsToAdd) {}

    int ploterInit (double, int fftSize, std::vector<juce::MemoryBlock>& blocks, std::vector<juce::MemoryBlock>&) override
    {
        for (auto& block : blocks)
            block.setSize ((size_t) fftSize * sizeof (float));

        return fftSize;
    }

    void recalculatePlotGraph (std::vector<juce::MemoryBlock>& blocks, std::vector<juce::MemoryBlock>&) override
    {
        for (auto& block : blocks)
            juce::FloatVectorOperations::fill (static_cast<float*> (block.getData()), decibels,
                                               (int) (block.getSize() / sizeof (float)));
    }

    // Records on which thread the plot went away.
    ~ConstantCurvePlot() override
    {
        if (deletedOnMessageThread != nullptr)
            deletedOnMessageThread->store (juce::MessageManager::existsAndIsCurrentThread() ? 1 : 0);
    }

    std::atomic<int>* deletedOnMessageThread = nullptr;

private:
    float decibels;
};

// An audition chain that scales every sample, so the output tap differs
// from the input tap.
struct GainAudition
{
    float gain = 0.5f;

    void process (juce::AudioBuffer<float>& block) noexcept { block.applyGain (gain); }
};

// The host's audio thread: a sine, block after block, at about real time,
// through the plug-in's audio callback.
class AudioThread
{
public:
    using Callback = std::function<void (juce::AudioBuffer<float>&)>;

    AudioThread (Callback callbackToRun, int numChannels, int blockSize, double sampleRate)
        : callback (std::move (callbackToRun)), block (numChannels, blockSize), rate (sampleRate)
    {
    }

    ~AudioThread() { stop(); }

    void setSine (double frequencyHz, float amplitude)
    {
        frequency.store (frequencyHz);
        level.store (amplitude);
    }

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

    long getBlockCount() const noexcept { return blocks.load(); }

private:
    void run()
    {
        const auto blockDuration = std::chrono::duration<double> (block.getNumSamples() / rate);

        while (running.load())
        {
            const auto increment = 2.0 * juce::MathConstants<double>::pi * frequency.load() / rate;
            const auto amplitude = level.load();

            for (int i = 0; i < block.getNumSamples(); ++i)
            {
                const auto value = (float) (amplitude * std::sin (phase));
                phase = std::fmod (phase + increment, 2.0 * juce::MathConstants<double>::pi);

                for (int c = 0; c < block.getNumChannels(); ++c)
                    block.setSample (c, i, value);
            }

            callback (block);
            ++blocks;
            std::this_thread::sleep_for (blockDuration);
        }
    }

    Callback callback;
    juce::AudioBuffer<float> block;
    double rate;
    double phase = 0.0;
    std::atomic<double> frequency { 1000.0 };
    std::atomic<float> level { 0.0f };
    std::atomic<bool> running { false };
    std::atomic<long> blocks { 0 };
    std::thread thread;
};

// The channel 0 spectra of every tap, as the display last took them.
using Spectra = std::vector<std::vector<float>>;

inline Spectra copySpectra (const juce::ZrFftProcessor::GuiStorage& storage, int numBins)
{
    Spectra spectra;

    for (auto& buffer : storage)
    {
        std::vector<float> bins;

        if (buffer.getNumChannels() > 0 && buffer.getNumSamples() >= numBins)
            bins.assign (buffer.getReadPointer (0), buffer.getReadPointer (0) + numBins);

        spectra.push_back (std::move (bins));
    }

    return spectra;
}

// Refreshes the display until its spectra satisfy the condition; returns
// the last spectra it saw.
inline Spectra refreshUntil (juce::ZrFftProcessor& engine,
                             const std::function<bool (const Spectra&)>& condition,
                             std::chrono::milliseconds timeout = std::chrono::milliseconds (5000))
{
    Spectra last;

    pumpUntil ([&] {
        if (const auto* storage = engine.pullGuiStorage())
        {
            last = copySpectra (*storage, engine.getInstalledFftSize() / 2);
            return condition (last);
        }

        return false;
    },
               timeout);

    return last;
}

inline float levelAt (const Spectra& spectra, int tap, int bin)
{
    if (tap >= (int) spectra.size() || bin >= (int) spectra[(size_t) tap].size())
        return -1000.0f;

    return TestChart::toDecibels (spectra[(size_t) tap][(size_t) bin]);
}

inline int loudestBin (const Spectra& spectra, int tap)
{
    const auto& bins = spectra[(size_t) tap];
    return (int) (std::min_element (bins.begin(), bins.end()) - bins.begin());
}
} // namespace tessel::test
