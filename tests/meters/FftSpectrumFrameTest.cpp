/*
 * Tests ZrFftSpectrumFrame::computeChannel on its own, outside the engine. Each test windows one
 * frame, transforms it and writes per-bin chart ys against a fixed scale of 10 pixels per dB.
 * Frame bundles an FFT of order n, a normalised window table and a work buffer twice the FFT size.
 * The tests cover bin-centred sines under several windows, the floor for silence and bad values,
 * unclipped levels, curve addition, and bit-identical results between the widest and portable
 * vector paths.
 */
#include <gtest/gtest.h>

#include <TesselModules.h>

namespace
{
// 10 pixels per dB: 0 dB at y 0, -90 dB at y 900, floor at 930.
const juce::ZrFftChartScale scale { 0.0f, 900.0f, 930.0f, -90.0f, 0.0f };

// For example, y 900 reads -90 dB.
float toDecibels (float y) { return -y / 10.0f; }

struct Frame
{
    explicit Frame (int order, int windowMethod = juce::ZrFftProcessor::defaultWindowType)
        : fft (order), samples ((size_t) fft.getSize()), window ((size_t) fft.getSize()), work ((size_t) (2 * fft.getSize()))
    {
        // The true argument normalises the window, so a bin-centred sine reads its own amplitude
        // in dB.
        juce::dsp::WindowingFunction<float>::fillWindowingTables (
            window.data(), window.size(), (juce::dsp::WindowingFunction<float>::WindowingMethod) windowMethod, true);
    }

    void sine (int bin, float amplitude)
    {
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = amplitude * std::sin (2.0f * juce::MathConstants<float>::pi * (float) bin * (float) i / (float) samples.size());
    }

    const std::vector<float>& compute (const float* curve = nullptr, int curveLength = 0)
    {
        juce::ZrFftSpectrumFrame::computeChannel (fft, window.data(), (int) window.size(), samples.data(),
                                                  work.data(), curve, curveLength, scale);
        return work;
    }

    juce::dsp::FFT fft;
    std::vector<float> samples, window, work;
};
} // namespace

TEST (FftSpectrumFrame, SineAtABinCentreReadsItsLevelWithEveryWindow)
{
    struct Case
    {
        int order, window, bin;
        float amplitude;
    };

    using W = juce::dsp::WindowingFunction<float>;
    const Case cases[] = {
        { 11, W::blackmanHarris, 100, 1.0f },
        { 11, W::blackmanHarris, 100, 0.1f },
        { 8, W::hann, 10, 0.5f },
        { 12, W::rectangular, 1000, 1.0f },
        { 14, W::flatTop, 3000, 0.25f },
    };

    for (auto& c : cases)
    {
        Frame frame (c.order, c.window);
        frame.sine (c.bin, c.amplitude);
        const auto& y = frame.compute();

        // For example, amplitude 0.1 should read -20 dB, which is y 200.
        EXPECT_NEAR (toDecibels (y[(size_t) c.bin]), 20.0f * std::log10 (c.amplitude), 0.05f)
            << "order " << c.order << ", window " << c.window;
    }
}

TEST (FftSpectrumFrame, SilenceAndEverythingBelowTheRangeRestOnTheFloor)
{
    Frame frame (11);
    std::fill (frame.samples.begin(), frame.samples.end(), 0.0f);
    const auto& y = frame.compute();

    // Order 11 gives 2048 samples and 1024 bins, and every bin must sit exactly on floorY.
    for (int k = 0; k < 1024; ++k)
        ASSERT_EQ (y[(size_t) k], scale.floorY) << k;
}

TEST (FftSpectrumFrame, LevelsAboveTheTopAreNotLimited)
{
    Frame frame (11);
    frame.sine (50, 4.0f);
    // Amplitude 4 is 20·log10 4 ≈ 12.04 dB, which is y ≈ -120.4, above the top at y 0, and it is
    // kept as it is.
    EXPECT_NEAR (toDecibels (frame.compute()[50]), 12.04f, 0.05f);
}

TEST (FftSpectrumFrame, CurveIsAddedPerBinAndBadValuesLandOnTheFloor)
{
    Frame frame (10);
    frame.sine (40, 1.0f);

    // Order 10 gives 512 bins, so only the first 512 of the 2048 curve values apply.
    std::vector<float> curve (2048, -6.0f);
    curve[40 + 1] = std::numeric_limits<float>::quiet_NaN();
    curve[40 + 2] = -std::numeric_limits<float>::infinity();

    // A curve longer than the bins is cut to them.
    const auto& y = frame.compute (curve.data(), (int) curve.size());

    EXPECT_NEAR (toDecibels (y[40]), -6.0f, 0.05f);
    EXPECT_EQ (y[41], scale.floorY);
    EXPECT_EQ (y[42], scale.floorY);
}

TEST (FftSpectrumFrame, AnEmptyLevelRangePutsEverythingOnTheFloor)
{
    Frame frame (9);
    frame.sine (20, 1.0f);

    auto flat = scale;
    // With minDecibels equal to maxDecibels, all 256 bins of the order-9 frame are expected at the
    // floor.
    flat.minDecibels = flat.maxDecibels = 0.0f;
    juce::ZrFftSpectrumFrame::computeChannel (frame.fft, frame.window.data(), (int) frame.window.size(),
                                              frame.samples.data(), frame.work.data(), nullptr, 0, flat);

    for (int k = 0; k < 256; ++k)
        ASSERT_EQ (frame.work[(size_t) k], scale.floorY);
}

TEST (FftSpectrumFrame, FastLogMatchesTheLibraryAcrossTheRange)
{
    // Stepping by 1.37 gives about 440 points over sixty decades. The tolerance is 2e-6 relative
    // to |log2 x|, and absolute where |log2 x| < 1.
    for (float x = 1.0e-30f; x < 1.0e30f; x *= 1.37f)
        ASSERT_NEAR (juce::ZrFftSpectrumFrame::fastLog2 (x), std::log2 (x), 2.0e-6f * std::max (1.0f, std::abs (std::log2 (x)))) << x;
}

TEST (FftSpectrumFrame, EveryVectorWidthGivesTheSameYBitForBit)
{
    // The widest vectors handle the bins in larger groups, with the rest (and
    // the group where a curve ends) one at a time: sizes, curve lengths and
    // signals are chosen to land on every one of those edges.
    struct Case
    {
        int order, curveLength;
        const char* signal;
    };

    const Case cases[] = {
        { 3, 0, "noise" },
        { 3, 3, "noise" },
        { 4, 5, "noise" },
        { 5, 9, "noise" },
        { 11, 0, "noise" },
        { 11, 13, "noise" },
        { 11, 1024, "noise" },
        { 11, 3000, "noise" },
        { 11, 21, "sine" },
        { 11, 64, "silence" },
        { 11, 100, "nan" },
        { 14, 8191, "noise" },
    };

    for (auto& c : cases)
    {
        Frame frame (c.order);
        const auto n = frame.fft.getSize();
        const auto numBins = n / 2;
        juce::Random random (c.order * 100 + c.curveLength);

        for (auto& s : frame.samples)
            s = random.nextFloat() * 2.0f - 1.0f;

        if (std::string (c.signal) == "sine")
            frame.sine (numBins / 3, 0.5f);
        else if (std::string (c.signal) == "silence")
            std::fill (frame.samples.begin(), frame.samples.end(), 0.0f);
        else if (std::string (c.signal) == "nan")
            frame.samples[(size_t) (n / 2)] = std::numeric_limits<float>::quiet_NaN();

        // A curve with levels either side of the floor, and a few bad values.
        std::vector<float> curve ((size_t) std::max (1, c.curveLength));

        for (auto& v : curve)
            v = random.nextFloat() * 120.0f - 100.0f;

        if (c.curveLength > 2)
        {
            curve[1] = std::numeric_limits<float>::quiet_NaN();
            curve[(size_t) c.curveLength - 1] = -std::numeric_limits<float>::infinity();
        }

        const auto* curveOrNull = c.curveLength > 0 ? curve.data() : nullptr;
        std::vector<float> widest ((size_t) (2 * n)), portable ((size_t) (2 * n));

        using Vectors = juce::ZrFftSpectrumFrame::Vectors;
        juce::ZrFftSpectrumFrame::computeChannel (frame.fft, frame.window.data(), n, frame.samples.data(), widest.data(),
                                                  curveOrNull, c.curveLength, scale, Vectors::widest);
        juce::ZrFftSpectrumFrame::computeChannel (frame.fft, frame.window.data(), n, frame.samples.data(), portable.data(),
                                                  curveOrNull, c.curveLength, scale, Vectors::portable);

        for (int k = 0; k < numBins; ++k)
        {
            // Comparing bit patterns means even equal-valued results with different bits, such as
            // signed zeros, count as a mismatch.
            ASSERT_EQ (std::bit_cast<uint32_t> (widest[(size_t) k]), std::bit_cast<uint32_t> (portable[(size_t) k]))
                << "order " << c.order << ", curve " << c.curveLength << ", " << c.signal << ", bin " << k
                << ": " << widest[(size_t) k] << " against " << portable[(size_t) k];
            // Every y must be finite and no lower than the floor, even with NaN input or NaN and
            // -inf in the curve.
            ASSERT_TRUE (std::isfinite (widest[(size_t) k]) && widest[(size_t) k] <= scale.floorY) << k;
        }
    }
}

TEST (FftSpectrumFrame, TheTransformRunsOnFftw)
{
    // The setup installs FFTW; a machine without it would run several times slower.
    EXPECT_EQ (juce::ZrFftEngineInfo::getEngineName(), "FFTW");
}
