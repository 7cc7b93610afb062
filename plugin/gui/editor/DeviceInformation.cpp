/*
 * Backs the device selector's information item. The item draws the unit text it was built with and
 * copies that text to the clipboard. FIRMWARE UPDATE goes through an asynchronous YES/NO box
 * before any bridge is asked to enter the bootloader. The item and the box keep only a weak handle
 * to the instance, and the box's callback locks it afresh, so an answer after the selector has
 * gone does nothing.
 */
#include "DeviceInformation.h"

#include "DeviceSelectorLook.h"

#include <core/Main.h>
#include <hardware/HidBridgeChannel.h>
#include <hardware/HidBridgeStereo.h>

void DeviceInformation::requestBootloader (TesselPluginInstance& instance)
{
    // The two bridges are checked independently, so an instance holding both would have the flag
    // set on each.
    if (instance.channelBridge != nullptr)
        instance.channelBridge->bootloaderRequest.exchange (true);

    if (instance.stereoBridge != nullptr)
        instance.stereoBridge->bootloaderRequest.exchange (true);
}

void DeviceInformation::confirmFirmwareUpdate (WeakInstanceHandle instance)
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::NoIcon)
                             .withTitle (confirmationTitle)
                             .withMessage (confirmationMessage)
                             .withButton ("YES")
                             .withButton ("NO");

    juce::AlertWindow::showAsync (options, [instance = std::move (instance)] (int result) {
        // Any result of zero or below counts as no consent, and nothing is requested.
        if (result <= 0)
            return;

        // The handle may have expired, or may still exist but hold a null instance pointer; both
        // are ruled out before the double dereference.
        if (auto handle = instance.lock(); handle != nullptr && *handle != nullptr)
            requestBootloader (**handle);
    });
}

DeviceInformationItem::DeviceInformationItem (const juce::String& informationIn, WeakInstanceHandle instance)
    : juce::PopupMenu::CustomComponent (false), information (informationIn)
{
    addAndMakeVisible (firmwareUpdateButton);
    addAndMakeVisible (copyButton);

    firmwareUpdateButton.onClick = [instance = std::move (instance)] {
        DeviceInformation::confirmFirmwareUpdate (instance);
    };

    // The text is captured by value when the item is built.
    copyButton.onClick = [text = information] { juce::SystemClipboard::copyTextToClipboard (text); };
}

void DeviceInformationItem::paint (juce::Graphics& g)
{
    DeviceSelectorLook::paintHighlight (g, *this, isItemHighlighted());

    g.setFont (DeviceSelectorLook::textFont());
    g.setColour (DeviceSelectorLook::textColour);
    g.drawFittedText (information, getLocalBounds().reduced (10), juce::Justification::topLeft, 5);
}

void DeviceInformationItem::resized()
{
    // Each button is just under half the width and 40 high, 5 from the bottom. At the ideal 600 by
    // 200 this gives two 290-wide buttons at x 5 and x 300, with y 155.
    const int half = getWidth() / 2;
    firmwareUpdateButton.setBounds (5, getHeight() - 45, half - 10, 40);
    copyButton.setBounds (half, getHeight() - 45, half - 10, 40);
}

void DeviceInformationItem::getIdealSize (int& width, int& height)
{
    width = idealWidth;
    height = idealHeight;
}
