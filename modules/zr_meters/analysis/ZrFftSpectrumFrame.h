#pragma once

namespace juce
{
// The per-frame arithmetic of the analyser: one channel of one frame in,
// one chart y per FFT bin out. Plain functions over caller-owned memory, so
// the analysis thread can run them without allocating.
struct ZrFftSpectrumFrame
{
    // The vectors the per-bin work may use: the widest the processor has, or
    // the portable width every build has. Both give the same y, bit for bit.
    enum class Vectors
    {
        widest,
        portable
    };

    // Windows the frame, transforms it and writes bins 0 .. N/2 - 1 of work as
    // chart y (N = fft size). A full-scale sine at a bin centre reads 0 dB
    // before the curve is added; silence lands on the floor. work holds 2N
    // floats; the window is normalised to a mean of 1 and applied over the
    // smaller of its size and N; curveLength values of curve (dB) are added.
    static void computeChannel (const dsp::FFT& fft,
                                const float* window, int windowSize,
                                const float* samples,
                                float* work,
                                const float* curve, int curveLength,
                                const ZrFftChartScale& scale,
                                Vectors vectors = Vectors::widest) noexcept;

    // dest[k] := the smaller (louder) of dest[k] and other[k].
    static void keepLoudest (float* dest, const float* other, int numBins) noexcept;

    // log2 good to about 1e-7, for x >= 0, cheap enough for every bin.
    static float fastLog2 (float x) noexcept;
};
} // namespace juce
