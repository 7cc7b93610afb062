#include <benchmark/benchmark.h>

#include <core/TesselAudioCallbacks.h>

#include <fftw3.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

// One analysis frame of one channel (window, transform, levels, chart y)
// against the plain FFTW transform of the same size, and the plug-in's audio
// callback with the analyser running against a plain copy of the block into
// two buffers. The label names the engine juce::dsp::FFT ran on.

namespace
{
const juce::ZrFftChartScale chartScale { 0.0f, 900.0f, 930.0f, -90.0f, 0.0f };

void analysisFrame (benchmark::State& state)
{
    const auto order = (int) state.range (0);
    juce::dsp::FFT fft (order);
    const auto n = fft.getSize();

    std::vector<float> samples ((size_t) n), window ((size_t) n), work ((size_t) (2 * n)), curve ((size_t) n, -3.0f);
    juce::dsp::WindowingFunction<float>::fillWindowingTables (window.data(), window.size(),
                                                              juce::dsp::WindowingFunction<float>::blackmanHarris, true);
    juce::Random random (1);

    for (auto& s : samples)
        s = random.nextFloat() * 2.0f - 1.0f;

    for (auto _ : state)
    {
        juce::ZrFftSpectrumFrame::computeChannel (fft, window.data(), n, samples.data(), work.data(),
                                                  curve.data(), n, chartScale);
        benchmark::DoNotOptimize (work.data());
    }

    state.SetLabel (juce::ZrFftEngineInfo::getEngineName().toStdString());
}

// The transform alone as juce::dsp::FFT runs it: the floor under one
// analysis frame. JUCE plans FFTW unaligned, in place, which rules out
// FFTW's SIMD kernels and adds its buffer copies.
void juceTransformOnly (benchmark::State& state)
{
    const auto order = (int) state.range (0);
    juce::dsp::FFT fft (order);
    const auto n = fft.getSize();
    std::vector<float> samples ((size_t) n), work ((size_t) (2 * n));
    juce::Random random (1);

    for (auto& s : samples)
        s = random.nextFloat() * 2.0f - 1.0f;

    for (auto _ : state)
    {
        std::copy (samples.begin(), samples.end(), work.begin());
        fft.performRealOnlyForwardTransform (work.data(), true);
        benchmark::DoNotOptimize (work.data());
    }

    state.SetLabel (juce::ZrFftEngineInfo::getEngineName().toStdString());
}

void plainFftw (benchmark::State& state)
{
    const auto n = 1 << (int) state.range (0);
    auto* data = fftwf_alloc_real ((size_t) (2 * n));
    auto plan = fftwf_plan_dft_r2c_1d (n, data, reinterpret_cast<fftwf_complex*> (data), FFTW_ESTIMATE);
    juce::Random random (1);

    for (int i = 0; i < n; ++i)
        data[i] = random.nextFloat() * 2.0f - 1.0f;

    for (auto _ : state)
    {
        fftwf_execute (plan);
        benchmark::DoNotOptimize (data);
    }

    fftwf_destroy_plan (plan);
    fftwf_free (data);
}

constexpr int blockSize = 512;

// The engine with its analysis thread and display running, as while the
// window is open; the main thread is the message thread.
struct RunningAnalyser
{
    RunningAnalyser()
    {
        audio.prepare (48000.0, blockSize, 2, 2);
        engine.setActive (true);
        chart.setBounds ({ 0.0f, 0.0f, 1200.0f, 400.0f });
        chart.updateBounds();
        engine.attachChart (chart);
        pumpUntil ([this] { return engine.isSettled() && engine.isAnalysing(); });
    }

    ~RunningAnalyser() { engine.detachChart (chart); }

    bool pumpUntil (const std::function<bool()>& condition)
    {
        for (int i = 0; i < 5000 && ! condition(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        return condition();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::ZrFftProcessor engine;
    TesselAudioCallbacks audio { engine };
    juce::ZrFftChartBuilder chart { engine };
};

juce::AudioBuffer<float> noiseBlock()
{
    juce::AudioBuffer<float> block (2, blockSize);
    juce::Random random (2);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            block.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

    return block;
}

// The FIFO drops what does not fit, and a loop runs far faster than the
// analysis thread drains it: each iteration therefore waits, untimed, for
// room, then times a batch of blocks that all land in the FIFO. The FIFO
// drains in whole hops, so the room regained is its size less one hop.
template <typename Body>
void timeBatches (benchmark::State& state, int batch, const std::function<void()>& waitForRoom, Body&& body)
{
    for (auto _ : state)
    {
        waitForRoom();
        const auto start = std::chrono::steady_clock::now();

        for (int b = 0; b < batch; ++b)
            body();

        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start);
        state.SetIterationTime (elapsed.count() / batch);
    }
}

void processBlockWithAnalyser (benchmark::State& state)
{
    const auto fftSize = (int) state.range (0);
    RunningAnalyser analyser;
    auto& engine = analyser.engine;
    engine.setFftSize (fftSize);
    analyser.pumpUntil ([&] { return engine.isSettled() && engine.getInstalledFftSize() == fftSize; });

    const auto batch = (engine.getFifoFreeSpace() + 1 - engine.getHopSize()) / blockSize;

    if (! engine.isAnalysing() || batch < 1)
        state.SkipWithError ("the analyser did not start with room for a batch");

    auto block = noiseBlock();
    TesselAudioCallbacks::NoAudition noAudition;
    bool everyBlockFed = true;

    timeBatches (
        state, batch,
        [&] {
            for (int waited = 0; engine.getFifoFreeSpace() < batch * blockSize; ++waited)
            {
                if (waited > 5000)
                {
                    everyBlockFed = false;
                    break;
                }

                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        },
        [&] {
            const auto before = engine.getFifoFreeSpace();
            analyser.audio.process (block, noAudition);
            everyBlockFed = everyBlockFed && engine.getFifoFreeSpace() <= before - blockSize;
        });

    if (! everyBlockFed)
        state.SkipWithError ("a block did not reach the FIFO");

    state.SetLabel (juce::ZrFftEngineInfo::getEngineName().toStdString());
}

void plainCopyIntoTwoBuffers (benchmark::State& state)
{
    auto block = noiseBlock();
    juce::AudioBuffer<float> first (2, blockSize), second (2, blockSize);

    timeBatches (
        state, (int) state.range (0), [] {},
        [&] {
            for (int c = 0; c < 2; ++c)
            {
                first.copyFrom (c, 0, block, c, 0, blockSize);
                second.copyFrom (c, 0, block, c, 0, blockSize);
            }

            benchmark::DoNotOptimize (first.getReadPointer (0));
            benchmark::DoNotOptimize (second.getReadPointer (0));
        });
}

// The copy under the analyser's conditions: into two rings of the FIFO's
// size at a moving position, in the same batches, with another thread
// reading every batch back (as the analysis thread takes the FIFO's
// contents) and the same kind of sleep before the next one. The copy above
// writes the same 16 KB again and again and never leaves the core's L1;
// this one pays for the cache lines that come back from the reader's core
// and, for the large rings, from further out. processBlock cannot be
// cheaper than this.
void plainCopyIntoTwoRingsReadByAnotherThread (benchmark::State& state)
{
    const auto fftSize = (int) state.range (0);
    const auto hop = fftSize / juce::ZrFftProcessor::defaultOverlap;
    const auto capacity = std::max (2 * hop, 2 * blockSize);
    const auto batch = (capacity - hop) / blockSize;

    auto block = noiseBlock();
    std::array<juce::AudioBuffer<float>, 2> rings { juce::AudioBuffer<float> (2, capacity),
                                                    juce::AudioBuffer<float> (2, capacity) };
    juce::AudioBuffer<float> taken (4, batch * blockSize);

    for (auto& ring : rings)
        ring.clear();

    int position = 0;
    std::atomic<int> requested { 0 }, done { 0 };
    std::atomic<bool> quit { false };
    std::atomic<int> readStart { 0 };

    std::thread reader ([&] {
        while (! quit.load())
        {
            if (done.load() == requested.load())
            {
                std::this_thread::sleep_for (std::chrono::microseconds (100));
                continue;
            }

            const auto start = readStart.load();

            for (int i = 0; i < batch * blockSize; i += blockSize)
                for (int r = 0; r < 2; ++r)
                    for (int c = 0; c < 2; ++c)
                        taken.copyFrom (2 * r + c, i, rings[(size_t) r], c, (start + i) % capacity, blockSize);

            benchmark::DoNotOptimize (taken.getReadPointer (0));
            done.store (requested.load());
        }
    });

    timeBatches (
        state, batch,
        [&] {
            // Hand the last batch over and wait until it has been read.
            readStart.store ((position - batch * blockSize + 2 * capacity) % capacity);
            requested.fetch_add (1);

            while (done.load() != requested.load())
                std::this_thread::yield();

            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        },
        [&] {
            for (int r = 0; r < 2; ++r)
            {
                const auto first = std::min (blockSize, capacity - position);

                for (int c = 0; c < 2; ++c)
                {
                    rings[(size_t) r].copyFrom (c, position, block, c, 0, first);
                    rings[(size_t) r].copyFrom (c, 0, block, c, first, blockSize - first);
                }
            }

            position = (position + blockSize) % capacity;
            benchmark::DoNotOptimize (rings[0].getReadPointer (0));
        });

    quit.store (true);
    reader.join();
}

// The FIFO's write path alone, with everything in this core's caches: both
// taps of a block, then the publish; emptied (untimed) between batches on
// this same thread. Against the plain copy into two buffers this is the
// cost of the code itself, without the cache traffic of a second thread.
void tapFifoWriteWarm (benchmark::State& state)
{
    const auto capacity = (int) state.range (0);
    juce::ZrTapFifo fifo;
    fifo.allocate ({ 2, 2 }, capacity);
    const auto batch = (capacity - 1) / blockSize;
    auto block = noiseBlock();

    timeBatches (
        state, batch, [&] { fifo.discardAll(); },
        [&] {
            const auto region = fifo.prepareToWrite (blockSize);
            fifo.writeTap (region, 0, block);
            fifo.writeTap (region, 1, block);
            fifo.finishedWrite (region);
            benchmark::DoNotOptimize (fifo.getReadPointer (1, 1));
        });
}
} // namespace

BENCHMARK (analysisFrame)->Name ("FftEngine/AnalysisFrame")->Arg (11)->Arg (13)->Arg (14);
BENCHMARK (juceTransformOnly)->Name ("FftEngine/JuceTransformOnly")->Arg (11)->Arg (13)->Arg (14);
BENCHMARK (plainFftw)->Name ("FftEngine/PlainFftw")->Arg (11)->Arg (13)->Arg (14);
// processBlock at the default size (blocks timed in pairs) and at the largest
// (in batches of 64); the copy is timed the same ways.
BENCHMARK (processBlockWithAnalyser)->Name ("FftEngine/ProcessBlock512StereoAnalyserOn")->Arg (2048)->Arg (65536)->UseManualTime()->Iterations (300);
BENCHMARK (plainCopyIntoTwoBuffers)->Name ("FftEngine/PlainCopy512StereoIntoTwoBuffers")->Arg (2)->Arg (64)->UseManualTime()->Iterations (300);
// The FIFO's own write path at the default size's capacity.
BENCHMARK (tapFifoWriteWarm)->Name ("FftEngine/TapFifoWrite512StereoTwoTapsWarm")->Arg (2048)->UseManualTime()->Iterations (3000);
// The same copy as processBlock makes it, per analyser FFT size.
BENCHMARK (plainCopyIntoTwoRingsReadByAnotherThread)->Name ("FftEngine/PlainCopy512StereoIntoTwoRingsReadElsewhere")->Arg (2048)->Arg (65536)->UseManualTime()->Iterations (300);
