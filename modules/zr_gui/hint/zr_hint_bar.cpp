/*
 * Builds the hint strip. The constructor registers the strip for its one setting. Each layout
 * sizes the text from the window's scale. Each delivered value replaces the marked-up text that is
 * shown.
 */
namespace juce
{
zr_hint_bar::zr_hint_bar (ZrParamsManager& paramsIn, int hintParamIdIn)
    : params (paramsIn), hintParamId (hintParamIdIn)
{
    setInterceptsMouseClicks (false, false);
    // With notifyOnRegistration, the current value is delivered during this call, so the text is
    // set before the first layout.
    subscriptions.addNonAutomatableParamListener (this, hintParamId, ZrParamsManager::notifyOnRegistration);

    formattedText.textEditor.setColour (TextEditor::backgroundColourId, Colours::black);
    formattedText.renderText();
    formattedText.textEditor.setColour (TextEditor::textColourId, Colours::white);
    formattedText.renderText();

    addAndMakeVisible (formattedText);
}

void zr_hint_bar::paint (Graphics& g)
{
    g.fillAll (backgroundColour);
}

void zr_hint_bar::resized()
{
    formattedText.setBounds (getLocalBounds());

    // Font heights outside what the framework draws are limited the same way.
    const auto height = baseFontHeight * (float) ZrPluginEditor::getScaleOf (*this);
    formattedText.baseFont = Font (jlimit (0.1f, 10000.0f, std::isfinite (height) ? height : baseFontHeight));
    // The tokens are defined again after the base font changes, and only then is the text rendered
    // with them.
    formattedText.defineTokens();
    formattedText.renderText();

    hintBarResized();
}

void zr_hint_bar::nonAutomatableParamValueChanged (int id, var value)
{
    if (id != hintParamId)
        return;

    formattedText.setFormattedText (value.toString());
    repaint();
}
} // namespace juce
