/*
 * Per-tap curve plots whose base hooks add nothing. ploterInit returns 0, so getUsableCurveLength
 * is 0 for every channel. prepareToPlot sizes one curve block and one aux block per channel, takes
 * the length from ploterInit and then asks the owner to recalculate. The dummy variant sets the
 * length to 0, resets every block and makes no recalculation request.
 */
namespace juce
{
ZrFilterSpectralPlot::~ZrFilterSpectralPlot()
{
    curves.clear();
    auxBlocks.clear();
}

void ZrFilterSpectralPlot::recalculatePlotGraph (std::vector<MemoryBlock>&, std::vector<MemoryBlock>&) {}

int ZrFilterSpectralPlot::ploterInit (double, int, std::vector<MemoryBlock>&, std::vector<MemoryBlock>&)
{
    return 0;
}

void ZrFilterSpectralPlot::prepareToPlot (double sampleRate, int fftSize, int numChannels)
{
    curves.resize ((size_t) jmax (0, numChannels));
    auxBlocks.resize ((size_t) jmax (0, numChannels));
    curveLength = ploterInit (sampleRate, fftSize, curves, auxBlocks);
    requestRecalculation();
}

void ZrFilterSpectralPlot::requestRecalculation() noexcept
{
    if (plotOwner != nullptr && tapIndex >= 0)
        plotOwner->requestPlotRecalculation (tapIndex);
}

int ZrFilterSpectralPlot::getUsableCurveLength (int channel) const noexcept
{
    if (channel < 0 || channel >= (int) curves.size())
        return 0;

    const auto held = (int) (curves[(size_t) channel].getSize() / sizeof (float));
    // If ploterInit returned 4096 but the block holds 1024 bytes, that is 256 floats, so 256
    // values are usable.
    return jlimit (0, held, curveLength);
}

const float* ZrFilterSpectralPlot::getCurve (int channel) const noexcept
{
    return static_cast<const float*> (curves[(size_t) channel].getData());
}

void ZrDummyFilterSpectralPlot::prepareToPlot (double, int, int numChannels)
{
    curveLength = 0;
    curves.resize ((size_t) jmax (0, numChannels));
    auxBlocks.resize ((size_t) jmax (0, numChannels));

    for (auto& block : curves)
        block.reset();

    for (auto& block : auxBlocks)
        block.reset();
}
} // namespace juce
