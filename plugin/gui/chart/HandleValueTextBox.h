#pragma once

#include <TesselModules.h>

// One row of a chart value box. Its editor is transparent and centred, so
// typing happens in place over the box's own background.
class HandleValueTextBox : public juce::Label
{
public:
    static inline const juce::Colour highlightColour { 0xFFA9CCDB };

protected:
    juce::TextEditor* createEditorComponent() override;
};
