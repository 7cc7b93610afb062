#pragma once

#include "HandleValueTextBox.h"

#include <core/ParamsManager.h>
#include <gui/widgets/ChartBands.h>

// The value box of a chart band: one row per control of the band, showing
// the hub's value and taking a typed one (double-click, opened by the band's
// handle). It takes no mouse input itself; clicks pass through to the chart.
// Its rows draw with the framework's default look, so nothing above it in
// the chart may set another.
class ChartTextBox : public juce::Component,
                     public juce::ZrParamsManager::AutomatableParamListener,
                     public juce::ZrParamsManager::NonAutomatableParamListener
{
public:
    using RowFormat = ChartBands::ValueFormat;


    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    using AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int id, float value) override;
    void nonAutomatableParamValueChanged (int id, juce::var value) override;

    int getNumRows() const noexcept { return labels.size(); }
    HandleValueTextBox* getRow (int index) const { return labels[index]; }
    int getRowParamId (int index) const { return rowIds[index]; }
    bool isAnyRowBeingEdited() const;
    // The current SCALE FACTOR: the box follows it on either channel.
    float getScale() const noexcept { return scale; }

    static juce::String formatValue (RowFormat format, float value);
    static juce::String parserUnit (RowFormat format);

protected:
    // One row per control of the band, as its row of the band table says.
    ChartTextBox (TesselParamsManager& params, int channel, const ChartBands::Band& band);

private:
    void commitRow (int index);
    void showValue (int index, float value);
    void renderBackground();

    TesselParamsManager& params;
    const int channel;
    const CachedImages::Key imageCacheKey;
    juce::Image background;
    juce::Array<int> rowIds;
    juce::Array<RowFormat> rowFormats;
    float scale = 1.0f;
    juce::OwnedArray<HandleValueTextBox> labels;
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { params };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChartTextBox)
};

// The four bands' boxes.
struct PassiveLobChartTextBox : ChartTextBox
{
    PassiveLobChartTextBox (TesselParamsManager& params, int channel);
};
struct PassiveLocChartTextBox : ChartTextBox
{
    PassiveLocChartTextBox (TesselParamsManager& params, int channel);
};
struct PassiveHibChartTextBox : ChartTextBox
{
    PassiveHibChartTextBox (TesselParamsManager& params, int channel);
};
struct PassiveHicChartTextBox : ChartTextBox
{
    PassiveHicChartTextBox (TesselParamsManager& params, int channel);
};
