#pragma once

#include <TesselModules.h>

#include <memory>

class TesselPluginInstance;

// The plug-in instance as the device selector's popup items may reach it: the
// selector owns the handle, so an answer that comes after the window has
// closed finds it expired and does nothing.
using WeakInstanceHandle = std::weak_ptr<TesselPluginInstance*>;

namespace DeviceInformation
{
// Asks whichever bridge the instance has now to switch its unit to the
// bootloader (the bridge sets the bit in its next answer). Without a
// bridge nothing happens.
void requestBootloader (TesselPluginInstance& instance);

// Asks the user first; the bridge is looked up only once "YES" comes back,
// since the connection may have changed while the question was open.
void confirmFirmwareUpdate (WeakInstanceHandle instance);

inline constexpr const char* confirmationTitle = "You are about to switch to bootloader.";
inline constexpr const char* confirmationMessage = "Do you wanto to proceed?";
} // namespace DeviceInformation

// The last entry of the device selector while this instance is connected:
// the unit's five-line information text as it was when the selector opened,
// FIRMWARE UPDATE (behind a confirmation) and COPY TO CLIPBOARD. A click
// beside the buttons neither chooses anything nor closes the popup.
class DeviceInformationItem : public juce::PopupMenu::CustomComponent
{
public:
    DeviceInformationItem (const juce::String& information, WeakInstanceHandle instance);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void getIdealSize (int& idealWidth, int& idealHeight) override;

    const juce::String& getInformation() const noexcept { return information; }
    juce::TextButton& getFirmwareUpdateButton() noexcept { return firmwareUpdateButton; }
    juce::TextButton& getCopyButton() noexcept { return copyButton; }

    static constexpr int idealWidth = 600;
    static constexpr int idealHeight = 200;

private:
    juce::String information;
    juce::TextButton firmwareUpdateButton { "FIRMWARE UPDATE" };
    juce::TextButton copyButton { "COPY TO CLIPBOARD" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceInformationItem)
};
