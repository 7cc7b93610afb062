#pragma once

#include "DeviceInformation.h"

#include <hardware/HidManager.h>

#include <vector>

class TesselParamsManager;

// One row of the device selector: a whole unit for a stereo instance, one
// hardware channel of a unit for a mono instance.
struct DeviceRow
{
    static constexpr int wholeUnit = 2;

    juce::int64 serialNumber = 0;
    int channel = wholeUnit; // 0 (L), 1 (R) or wholeUnit
    bool disconnect = false; // "DISCONNECT" rather than "CONNECT"
    bool enabled = false; // this instance may act on the row; only then is the button shown
    bool connectedHere = false;

    juce::String getName() const;
    juce::String getButtonText() const { return disconnect ? "DISCONNECT" : "CONNECT"; }

    bool operator== (const DeviceRow& other) const;
    bool operator!= (const DeviceRow& other) const { return ! operator== (other); }
};

// The rows for a snapshot of the connection list, in its order: one per unit
// when busCount is 2, else two per unit (L then R). The bridges are this
// instance's own, or nullptr.
std::vector<DeviceRow> makeDeviceRows (const std::vector<TesselHidManager::ConnectionStatus>& list, int busCount,
                                       const juce::HidDevice::Listener* stereoBridge,
                                       const juce::HidDevice::Listener* channelBridge);

// A row in the popup. Only its button acts: a click on the row itself
// neither chooses anything nor closes the popup.
class DeviceRowComponent : public juce::PopupMenu::CustomComponent
{
public:
    DeviceRowComponent (const DeviceRow& row, std::function<void (const DeviceRow&)> onPress);

    // Shows another state of the row in place.
    void setRow (const DeviceRow& row);
    const DeviceRow& getRow() const noexcept { return row; }
    juce::TextButton& getButton() noexcept { return button; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void getIdealSize (int& idealWidth, int& idealHeight) override;

private:
    DeviceRow row;
    juce::TextButton button;
    std::function<void (const DeviceRow&)> onPress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceRowComponent)
};

// The popup in which the user picks the unit (stereo) or the hardware
// channel (mono) this instance drives, drops the connection, and reads the
// connected unit's information. Message thread only.
class DeviceSelector
{
public:
    DeviceSelector (TesselPluginInstance& instance, TesselParamsManager& params);
    ~DeviceSelector();

    // The user asked (the USB button): every open popup menu closes and the
    // selector shows with fresh rows.
    void open (juce::Component& target);

    // The instance asked, from its connection timer, once a second while the
    // user must choose. A selector that is showing has its rows brought up
    // to date in place, and only when they changed; none is shown over
    // another menu or dialog, which stays open (the next request tries again).
    void requested (juce::Component& target);

    bool isShowing() const;

    // What the popup would hold now.
    struct Contents
    {
        std::vector<DeviceRow> rows;
        bool withInformation = false;
        juce::String information;
    };
    Contents readContents();

    // The row actions.
    void connect (juce::int64 serialNumber, int channel);
    void disconnect();

    // The entries of the popup as built, for the tests and the gallery.
    const std::vector<juce::ReferenceCountedObjectPtr<DeviceRowComponent>>& getRowComponents() const noexcept
    {
        return rowComponents;
    }
    DeviceInformationItem* getInformationItem() const noexcept { return informationItem.get(); }
    juce::PopupMenu* getPopup() const noexcept { return popup.get(); }

    // Reads the connection manager's list; tests can list units of their own.
    std::function<std::vector<TesselHidManager::ConnectionStatus>()> listConnections;

    static constexpr int informationItemId = 1;
    static constexpr int firstRowId = 2; // the framework takes 0 for "nothing chosen"

private:
    void build (const Contents& contents);
    void show (juce::Component& target);
    void closeOwnWindow();
    bool sameLayout (const Contents& contents) const;
    void finishAction();

    TesselPluginInstance& instance;
    TesselParamsManager& params;
    std::shared_ptr<TesselPluginInstance*> instanceHandle;

    juce::LookAndFeel_V4 look;
    std::unique_ptr<juce::PopupMenu> popup;
    std::vector<juce::ReferenceCountedObjectPtr<DeviceRowComponent>> rowComponents;
    juce::ReferenceCountedObjectPtr<DeviceInformationItem> informationItem;
    Contents shown;
    // Counts the rebuilds, so a deferred clearing spares a newer popup.
    int generation = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DeviceSelector)
    JUCE_DECLARE_NON_COPYABLE (DeviceSelector)
};
