#pragma once

#include <TesselModules.h>

// The value shown under a knob; its editor is transparent, borderless and
// uses the look's label font, so typing looks like the box itself.
class SliderValueTextBox : public juce::Label
{
public:
    SliderValueTextBox() = default;

protected:
    juce::TextEditor* createEditorComponent() override;
};
