#pragma once

namespace juce
{
class ZrFftProcessor;

// A per-tap curve, in dB per FFT bin and channel, that the analysis engine
// adds to the tap's spectrum before mapping it to the chart. The engine
// prepares and recalculates it on the analysis thread; it is created,
// handed over and deleted on the message thread only.
class ZrFilterSpectralPlot
{
public:
    ZrFilterSpectralPlot() = default;
    virtual ~ZrFilterSpectralPlot();

    // Writes, for every channel c and bin k < curveLength, the dB value to
    // add into curves[c] (32-bit floats).
    virtual void recalculatePlotGraph (std::vector<MemoryBlock>& curves, std::vector<MemoryBlock>& aux);

    // Sizes the curve blocks for the FFT size and returns how many values per
    // channel the engine shall add (at most 2 * fftSize).
    virtual int ploterInit (double sampleRate, int fftSize, std::vector<MemoryBlock>& curves, std::vector<MemoryBlock>& aux);

    virtual void prepareToPlot (double sampleRate, int fftSize, int numChannels);

    // Asks the owner to recalculate this plot on the analysis thread; any thread.
    void requestRecalculation() noexcept;

    // The number of values the engine may add for a channel: never more than
    // the curve block holds, whatever ploterInit returned.
    int getUsableCurveLength (int channel) const noexcept;
    const float* getCurve (int channel) const noexcept;

    ZrFftProcessor* plotOwner = nullptr;
    std::vector<MemoryBlock> curves;
    std::vector<MemoryBlock> auxBlocks;
    int curveLength = 0;
    int tapIndex = -1;

private:
    JUCE_DECLARE_NON_COPYABLE (ZrFilterSpectralPlot)
};

// The plot every tap has by default: it adds nothing.
class ZrDummyFilterSpectralPlot : public ZrFilterSpectralPlot
{
public:
    void prepareToPlot (double sampleRate, int fftSize, int numChannels) override;
};
} // namespace juce
