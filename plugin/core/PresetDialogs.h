#pragma once

#include <TesselModules.h>

#include <functional>

// The few dialogs that preset files need: a warning alert, the question
// before replacing a file, and the file chooser. All are asynchronous; the
// answers arrive later on the message thread. Kept behind one interface so
// the preset code can be exercised without a window.
class TesselPresetDialogs
{
public:
    enum class ChooserMode
    {
        save,
        load
    };

    virtual ~TesselPresetDialogs();

    // An alert with the warning icon and the framework's single default button.
    virtual void showWarning (const juce::String& title, const juce::String& message);

    // Asks whether an existing file may be replaced; answer(true) to go ahead.
    virtual void askToReplace (const juce::File& file, std::function<void (bool)> answer);

    // Opens a chooser that replaces the previous one. The callback receives
    // the chosen file, or a file with an empty path when the user cancelled.
    virtual void chooseFile (ChooserMode mode, const juce::String& title, const juce::File& startFolder,
                             const juce::String& pattern, std::function<void (const juce::File&)> chosen);

private:
    std::unique_ptr<juce::FileChooser> fileChooser;
};
