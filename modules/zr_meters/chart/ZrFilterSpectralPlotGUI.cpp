/*
 * Holds a curve for the display points. prepareToPlot has ploterInit fill curveBlock and return
 * its value count, then points values at that block and raises recalculate. The base ploterInit
 * returns 0 and the base recalculateGraph does nothing, so the base curve holds no values. The
 * dummy empties both blocks, so getPlotValue yields 0 for any index.
 */
namespace juce
{
ZrFilterSpectralPlotGUI::~ZrFilterSpectralPlotGUI()
{
    curveBlock.reset();
    auxBlock.reset();
}

void ZrFilterSpectralPlotGUI::recalculateGraph (MemoryBlock&, MemoryBlock&) {}

int ZrFilterSpectralPlotGUI::ploterInit (float, float, float*, int, MemoryBlock&, MemoryBlock&)
{
    return 0;
}

void ZrFilterSpectralPlotGUI::prepareToPlot (float minFrequency, float maxFrequency, float* xs, int count)
{
    valueCount = ploterInit (minFrequency, maxFrequency, xs, count, curveBlock, auxBlock);
    // Read after ploterInit, which is handed the block and may resize it.
    values = static_cast<float*> (curveBlock.getData());
    recalculate.store (true);
}

float ZrFilterSpectralPlotGUI::getPlotValue (int index) const
{
    // An index outside what the curve holds reads as no offset rather than past the block.
    if (values == nullptr || ! isPositiveAndBelow (index, valueCount)
        || (size_t) (index + 1) * sizeof (float) > curveBlock.getSize())
        return 0.0f;

    return values[index];
}

void ZrDummyFilterSpectralPlotGUI::prepareToPlot (float, float, float*, int)
{
    // Clearing the count, the blocks and the pointer together leaves no values to index.
    valueCount = 0;
    curveBlock.reset();
    auxBlock.reset();
    values = nullptr;
}

float ZrDummyFilterSpectralPlotGUI::getPlotValue (int) const
{
    return 0.0f;
}
} // namespace juce
