#pragma once

namespace juce
{
// A curve the window could draw along the analyser's display points, one value per
// display point. The chart builder keeps one per bus and refreshes it when asked;
// this system only ever uses the dummy, which holds no values.
class ZrFilterSpectralPlotGUI
{
public:
    ZrFilterSpectralPlotGUI() = default;
    virtual ~ZrFilterSpectralPlotGUI();

    virtual void recalculateGraph (MemoryBlock& curve, MemoryBlock& aux);
    virtual int ploterInit (float minFrequency, float maxFrequency, float* xs, int count,
                            MemoryBlock& curve, MemoryBlock& aux);
    virtual void prepareToPlot (float minFrequency, float maxFrequency, float* xs, int count);
    virtual float getPlotValue (int index) const;

    MemoryBlock curveBlock, auxBlock;
    int valueCount = 0;
    int busIndex = -1;
    float* values = nullptr;
    std::atomic<bool> recalculate { false };

    JUCE_DECLARE_NON_COPYABLE (ZrFilterSpectralPlotGUI)
};

class ZrDummyFilterSpectralPlotGUI : public ZrFilterSpectralPlotGUI
{
public:
    void prepareToPlot (float minFrequency, float maxFrequency, float* xs, int count) override;
    float getPlotValue (int index) const override;
};
} // namespace juce
