#pragma once

namespace juce
{
// The strip that shows one setting of the hub as marked-up text, for example
// the description of the control under the mouse. It starts with the stored
// text, follows every change of that setting, lets every mouse click through
// and sizes its text from the scale of the window it sits in.
class zr_hint_bar : public Component,
                    public ZrParamsManager::NonAutomatableParamListener
{
public:
    static constexpr float baseFontHeight = 14.0f;

    zr_hint_bar (ZrParamsManager& params, int hintParamId);

    void paint (Graphics& g) override;
    void resized() override;
    void nonAutomatableParamValueChanged (int id, var value) override;

    // Called at the end of every layout, for bars that place more children.
    virtual void hintBarResized() {}

    const ZrFormattedText& getFormattedText() const noexcept { return formattedText; }

protected:
    ZrParamsManager& params;
    const int hintParamId;
    ZrFormattedText formattedText;
    Colour backgroundColour { 0xff000000 };

private:
    ZrHubSubscriptions subscriptions { params };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (zr_hint_bar)
};
} // namespace juce
