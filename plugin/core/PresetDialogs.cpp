/*
 * Default preset dialogs built on JUCE's asynchronous alert windows and file chooser. Each answer
 * reaches the caller's callback later, after the call has returned.
 */
#include "PresetDialogs.h"

TesselPresetDialogs::~TesselPresetDialogs() = default;

void TesselPresetDialogs::showWarning (const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
}

void TesselPresetDialogs::askToReplace (const juce::File& file, std::function<void (bool)> answer)
{
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon,
                                        "Replace the preset file?",
                                        "\"" + file.getFileName() + "\" already exists in \""
                                            + file.getParentDirectory().getFileName() + "\". Replace it?",
                                        "Replace", "Cancel", nullptr,
                                        juce::ModalCallbackFunction::create ([answer = std::move (answer)] (int result) {
                                            // Result 1 is the Replace button; Cancel or dismissing
                                            // the box gives another value and so false.
                                            answer (result == 1);
                                        }));
}

void TesselPresetDialogs::chooseFile (ChooserMode mode, const juce::String& title, const juce::File& startFolder,
                                      const juce::String& pattern, std::function<void (const juce::File&)> chosen)
{
    // The previous chooser goes; only the newest one stays open.
    fileChooser = std::make_unique<juce::FileChooser> (title, startFolder, pattern);

    // Save mode asks before overwriting an existing file; load mode accepts only files.
    const auto flags = mode == ChooserMode::save
                           ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting
                           : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

    // The chooser lives in fileChooser because an asynchronous chooser must stay alive until its
    // callback runs. A cancelled choice arrives as an empty File.
    fileChooser->launchAsync (flags, [chosen = std::move (chosen)] (const juce::FileChooser& chooser) {
        chosen (chooser.getResult());
    });
}
