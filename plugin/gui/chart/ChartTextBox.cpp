/*
 * Builds a band's value box from its row of the band table: one editable label per value row, each
 * tied to one hub parameter id of the chosen channel. The hub's listener calls keep the rows' text
 * and the box's scale current, and a typed entry goes back through commitRow, which parses it,
 * snaps it to the parameter's range and sends it as a gesture. The painted plate comes from a
 * picture cache shared by every box with the same key.
 */
#include "ChartTextBox.h"

#include "ValueBoxBackground.h"

#include <gui/widgets/CachedImages.h>
#include <gui/widgets/GuiTheme.h>

namespace
{
// Multiplied by the SCALE FACTOR in resized(): 12 px at 1.0, 18 px at 1.5.
constexpr float fontHeight = 12.0f;
// A number below this typed into a kHz row counts as kHz ("29" is 29 kHz).
constexpr float kiloHertzBelow = 30.0f;
} // namespace

ChartTextBox::ChartTextBox (TesselParamsManager& paramsIn, int channelIn, const ChartBands::Band& band)
    : params (paramsIn), channel (channelIn), imageCacheKey (band.valueBoxImageKey)
{
    setInterceptsMouseClicks (false, false);
    setOpaque (false);

    // The table holds the first channel's ids; the second channel's id is the next one, so an id
    // of 40 becomes 41 for any channel other than 0.
    const int channelOffset = channel == 0 ? 0 : 1;

    for (int index = 0; index < band.numValueRows(); ++index)
    {
        const auto row = band.valueRow (index);
        rowIds.add (row.firstChannelId + channelOffset);
        rowFormats.add (row.format);

        auto* label = labels.add (new HandleValueTextBox());
        // Opens the editor on double-click only, and losing focus throws the typed text away
        // instead of committing it.
        label->setEditable (false, true, true);
        label->setColour (juce::Label::textColourId, GuiTheme::labelColour);
        label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label->setJustificationType (juce::Justification (row.justification));
        // The index is captured so the commit knows its row and, through rowIds, its parameter.
        label->onTextChange = [this, index] { commitRow (index); };
        addAndMakeVisible (label);
    }

    subscriptions.addNonAutomatableParamListener (this, ParamData::scaleFactor, juce::ZrParamsManager::notifyOnRegistration);

    for (int id : rowIds)
        subscriptions.addParamListener (this, id, juce::ZrParamsManager::notifyOnRegistration);
}

// Every format shows one decimal; a kHz row divides first, so 12500 shows as "12.5 kHz".
juce::String ChartTextBox::formatValue (RowFormat format, float value)
{
    switch (format)
    {
        case RowFormat::hertz: return juce::String (value, 1) + " Hz";
        case RowFormat::kiloHertz: return juce::String (value / 1000.0f, 1) + " kHz";
        case RowFormat::bandwidth: return juce::String (value, 1) + " BW";
        case RowFormat::number: break;
    }

    return juce::String (value, 1);
}

// kHz rows parse with the plain "Hz" unit; commitRow turns a small number into kHz itself.
juce::String ChartTextBox::parserUnit (RowFormat format)
{
    switch (format)
    {
        case RowFormat::hertz:
        case RowFormat::kiloHertz: return "Hz";
        case RowFormat::bandwidth: return "BW";
        case RowFormat::number: break;
    }

    return {};
}

bool ChartTextBox::isAnyRowBeingEdited() const
{
    for (auto* label : labels)
        if (label->isBeingEdited())
            return true;

    return false;
}

void ChartTextBox::showValue (int index, float value)
{
    // Setting the text also closes an editor open on the row.
    labels[index]->setText (formatValue (rowFormats[index], value), juce::dontSendNotification);
}

void ChartTextBox::paramValueChanged (int id, float value)
{
    // Rows answer to their control on either channel.
    for (int i = 0; i < rowIds.size(); ++i)
        if (ParamData::controlOf (rowIds[i]) == ParamData::controlOf (id))
            showValue (i, value);
}

void ChartTextBox::nonAutomatableParamValueChanged (int id, juce::var value)
{
    if (id != ParamData::scaleFactor)
        return;

    // The var holds a double and is narrowed to float.
    scale = (float) (double) value;
    // Lays the rows out again so their fonts take the new scale.
    resized();
}

void ChartTextBox::commitRow (int index)
{
    const int id = rowIds[index];
    const auto format = rowFormats[index];
    auto text = labels[index]->getText();

    // Text that does not read as a number puts the row back to the hub's current value, so nothing
    // is sent.
    if (! juce::isFormattedToNumber (text, parserUnit (format)))
    {
        showValue (index, params.getParamValue (id));
        return;
    }

    // Reads the leading number and drops any unit after it.
    auto value = (float) text.getDoubleValue();

    // "12.5" typed into a kHz row becomes 12500 Hz, while "440" stays 440 Hz.
    if (format == RowFormat::kiloHertz && value < kiloHertzBelow)
        value *= 1000.0f;

    // The row then shows the snapped value, which is what gets sent, not the raw text.
    value = (float) params.getRangeForId (id).snapToLegalValue ((double) value);
    showValue (index, value);

    // A typed value is one change of its own, inside a gesture of its own.
    params.applyValueAsGesture (id, value, this);
}

void ChartTextBox::parentHierarchyChanged()
{
    // The handle shows the box while it is hovered.
    if (getParentComponent() != nullptr)
        setVisible (false);
}

void ChartTextBox::paint (juce::Graphics& g)
{
    if (! background.isValid())
        return;

    // Whatever colour the chart painted last must not dim the plate.
    g.setOpacity (1.0f);
    g.drawImage (background, getLocalBounds().toFloat());
}

void ChartTextBox::resized()
{
    // An unsized box has nothing to lay out and no picture to render.
    if (getWidth() < 1 || getHeight() < 1)
        return;

    const int n = labels.size();
    // Rows share the height equally after rounding: 50 px over 3 rows gives 17 px each.
    const int rowHeight = juce::roundToInt ((float) getHeight() / (float) n);

    for (int i = 0; i < n; ++i)
    {
        labels[i]->setFont (juce::Font (fontHeight * scale));
        labels[i]->setBounds (0, i * rowHeight, getWidth(), rowHeight);
    }

    renderBackground();
}

void ChartTextBox::renderBackground()
{
    // One picture per box class, made at the first size laid out and shared
    // with the other channel and every later scale.
    background = CachedImages::findOrRender (imageCacheKey, [this] { return renderValueBoxBackground (2 * getWidth(), 2 * getHeight()); });
}

// Each subclass only picks its band's row of the table.
PassiveLobChartTextBox::PassiveLobChartTextBox (TesselParamsManager& p, int ch)
    : ChartTextBox (p, ch, ChartBands::bands[ChartBands::loBoostBand]) {}

PassiveLocChartTextBox::PassiveLocChartTextBox (TesselParamsManager& p, int ch)
    : ChartTextBox (p, ch, ChartBands::bands[ChartBands::loCutBand]) {}

PassiveHibChartTextBox::PassiveHibChartTextBox (TesselParamsManager& p, int ch)
    : ChartTextBox (p, ch, ChartBands::bands[ChartBands::hiBoostBand]) {}

PassiveHicChartTextBox::PassiveHicChartTextBox (TesselParamsManager& p, int ch)
    : ChartTextBox (p, ch, ChartBands::bands[ChartBands::hiCutBand]) {}
