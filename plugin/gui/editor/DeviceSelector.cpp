/*
 * Builds and drives the device-selection popup. makeDeviceRows turns a snapshot of the connection
 * list into rows, and DeviceRowComponent shows one row with its button. DeviceSelector reads the
 * current contents, builds a juce::PopupMenu from the row components plus an optional information
 * item, and shows it asynchronously. A refresh request leaves an unchanged popup alone, updates
 * rows in place when the layout matches, or else closes and rebuilds the popup. Row presses go to
 * connect or disconnect, which write the settings, close the menus and defer releasing the
 * components; the generation counter keeps that deferred release from clearing a newer build.
 */
#include "DeviceSelector.h"

#include "DeviceSelectorLook.h"

#include <core/Main.h>

//==============================================================================
juce::String DeviceRow::getName() const
{
    // A wholeUnit row stands for the whole unit and gets no side suffix.
    if (channel == wholeUnit)
        return "ZR Tessel";

    // Any channel other than 0 is shown as R, so channel 1 gets the R suffix.
    return juce::String ("ZR Tessel, CH") + (channel == 0 ? "L" : "R");
}

bool DeviceRow::operator== (const DeviceRow& other) const
{
    // All five fields take part, so a change in enabled or connectedHere alone counts as a
    // difference in requested and updates the shown row.
    return serialNumber == other.serialNumber && channel == other.channel && disconnect == other.disconnect
           && enabled == other.enabled && connectedHere == other.connectedHere;
}

std::vector<DeviceRow> makeDeviceRows (const std::vector<TesselHidManager::ConnectionStatus>& list, int busCount,
                                       const juce::HidDevice::Listener* stereoBridge,
                                       const juce::HidDevice::Listener* channelBridge)
{
    using Status = TesselHidManager::ConnectionStatus;
    std::vector<DeviceRow> rows;

    auto add = [&rows] (juce::int64 serial, int channel, bool disconnect, bool enabled) {
        // connectedHere is derived: it is true exactly when the row offers DISCONNECT and this
        // instance may act on it.
        rows.push_back ({ serial, channel, disconnect, enabled, disconnect && enabled });
    };

    for (const auto& unit : list)
    {
        // With two buses, one row stands for the whole unit, and its owner is judged by channel0
        // alone.
        if (busCount == 2)
        {
            switch (unit.status)
            {
                // A free unit offers an enabled CONNECT. An open unit offers DISCONNECT, enabled
                // only when its channel0 is this instance's stereo bridge. Any other status gives
                // a disabled row with no button. For example, a unit opened by another instance
                // gives disconnect true and enabled false, so it shows neither a button nor the
                // connected colour.
                case Status::free: add (unit.serialNumber, DeviceRow::wholeUnit, false, true); break;
                case Status::open:
                    add (unit.serialNumber, DeviceRow::wholeUnit, true,
                         stereoBridge != nullptr && unit.channel0 == stereoBridge);
                    break;
                default: add (unit.serialNumber, DeviceRow::wholeUnit, false, false); break;
            }

            continue;
        }

        for (int channel = 0; channel < 2; ++channel)
        {
            // Side 0 is judged by channel0 and side 1 by channel1, giving an L row then an R row
            // per unit.
            const auto* owner = channel == 0 ? unit.channel0 : unit.channel1;

            switch (unit.status)
            {
                case Status::free: add (unit.serialNumber, channel, false, true); break;
                case Status::open:
                    // On an open unit, a side that no bridge holds is offered as CONNECT, just
                    // like a side of a free unit.
                    if (owner == nullptr)
                        add (unit.serialNumber, channel, false, true);
                    else
                        add (unit.serialNumber, channel, true, channelBridge != nullptr && owner == channelBridge);
                    break;
                default: add (unit.serialNumber, channel, false, false); break;
            }
        }
    }

    return rows;
}

//==============================================================================
DeviceRowComponent::DeviceRowComponent (const DeviceRow& rowIn, std::function<void (const DeviceRow&)> onPressIn)
    : juce::PopupMenu::CustomComponent (false), onPress (std::move (onPressIn))
{
    addChildComponent (button);

    // The handler may close and empty the popup; it gets its own copy of the
    // row and nothing here is touched after it returns.
    button.onClick = [this] {
        const auto pressed = row;
        const auto handler = onPress;

        if (handler != nullptr)
            handler (pressed);
    };

    // setRow sets the text, the enabled state and the visibility of the button together, so a
    // disabled row never shows a button.
    setRow (rowIn);
}

void DeviceRowComponent::setRow (const DeviceRow& newRow)
{
    row = newRow;
    button.setButtonText (row.getButtonText());
    button.setEnabled (row.enabled);
    button.setVisible (row.enabled);
    repaint();
}

void DeviceRowComponent::paint (juce::Graphics& g)
{
    DeviceSelectorLook::paintHighlight (g, *this, isItemHighlighted());

    g.setFont (DeviceSelectorLook::textFont());
    // Rows held by this instance are drawn in the connected colour, and all others in the plain
    // text colour.
    g.setColour (row.connectedHere ? DeviceSelectorLook::connectedHereColour : DeviceSelectorLook::textColour);
    g.drawText (row.getName(), getLocalBounds().withTrimmedLeft (10), juce::Justification::centredLeft, true);
}

void DeviceRowComponent::resized()
{
    // The button hugs the right edge, 125 wide with a 5-pixel margin; on a 600-wide row it starts
    // at x 470.
    button.setBounds (getWidth() - 130, 5, 125, getHeight() - 10);
}

void DeviceRowComponent::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = row.channel == DeviceRow::wholeUnit ? 600 : 650;
    idealHeight = 50;
}

//==============================================================================
DeviceSelector::DeviceSelector (TesselPluginInstance& instanceIn, TesselParamsManager& paramsIn)
    : instance (instanceIn),
      params (paramsIn),
      instanceHandle (std::make_shared<TesselPluginInstance*> (&instanceIn))
{
    // This default reads the instance's HID manager; tests replace it to supply their own list.
    listConnections = [this] { return instance.hidManager.getConnectionList(); };
}

DeviceSelector::~DeviceSelector()
{
    // Only a popup on screen is closed here. Dismissed or already-closed popups are handled by the
    // look-and-feel loop below.
    if (isShowing())
        closeOwnWindow();

    // A closed popup lives on until the framework deletes it later, and so
    // does a popup the user dismissed: each lets go of the look now, while
    // the look still exists.
    auto& desktop = juce::Desktop::getInstance();

    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent (i); window != nullptr && &window->getLookAndFeel() == &look)
            window->setLookAndFeel (nullptr);
}

DeviceSelector::Contents DeviceSelector::readContents()
{
    Contents contents;
    // The bus count decides the row shape: 2 gives one row per unit, and any other value gives
    // two.
    const auto busCount = (int) params.getNonAutomatableParamValue (ParamData::processorBusCount);
    // The bridges are passed only so that makeDeviceRows can compare them with the owners recorded
    // in the list; they may be null.
    contents.rows = makeDeviceRows (listConnections(), busCount, instance.stereoBridge.get(), instance.channelBridge.get());
    contents.withInformation = (bool) params.getNonAutomatableParamValue (ParamData::isConnected);

    // Until the unit has reported, the setting holds no text (a number): the
    // item then shows none rather than that number.
    if (const auto info = params.getNonAutomatableParamValue (ParamData::connectedDeviceInfo);
        contents.withInformation && info.isString())
        contents.information = info.toString();

    return contents;
}

bool DeviceSelector::isShowing() const
{
    for (const auto& row : rowComponents)
        if (row->isShowing())
            return true;

    // With no rows and no information item, nothing counts as showing.
    return informationItem != nullptr && informationItem->isShowing();
}

void DeviceSelector::open (juce::Component& target)
{
    // Closes every open menu, this selector's own included, so build can clear and refill the
    // popup.
    juce::PopupMenu::dismissAllActiveMenus();
    build (readContents());
    show (target);
}

void DeviceSelector::requested (juce::Component& target)
{
    auto contents = readContents();

    if (isShowing())
    {
        // The information text is not compared, so a popup already on screen keeps the text it was
        // built with.
        if (contents.rows == shown.rows && contents.withInformation == shown.withInformation)
            return;

        // When only row states changed, the existing components are updated. Only shown.rows is
        // refreshed, because the information item is left as built.
        if (sameLayout (contents))
        {
            for (size_t i = 0; i < contents.rows.size(); ++i)
                rowComponents[i]->setRow (contents.rows[i]);

            shown.rows = contents.rows;
            return;
        }

        // The layout changed, so the popup's window is closed and the popup is built and shown
        // again.
        closeOwnWindow();
    }
    else if (juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0)
    {
        return;
    }

    build (contents);
    show (target);
}

bool DeviceSelector::sameLayout (const Contents& contents) const
{
    // Layout equality needs the same row count, the same information flag, and the same kind of
    // row (whole unit or single channel) at each index. For example, one stereo row against two
    // mono rows fails on the count alone.
    if (contents.rows.size() != shown.rows.size() || contents.withInformation != shown.withInformation)
        return false;

    for (size_t i = 0; i < contents.rows.size(); ++i)
        if ((contents.rows[i].channel == DeviceRow::wholeUnit) != (shown.rows[i].channel == DeviceRow::wholeUnit))
            return false;

    return true;
}

void DeviceSelector::build (const Contents& contents)
{
    // Bumped before anything else, so a finishAction clear still pending from an earlier build
    // skips this one.
    ++generation;

    // The popup and its colours are set up once; later builds only empty the existing popup.
    if (popup == nullptr)
    {
        popup = std::make_unique<juce::PopupMenu>();
        look.setColour (juce::PopupMenu::backgroundColourId, DeviceSelectorLook::popupBackground);
        look.setColour (juce::TextButton::buttonColourId, DeviceSelectorLook::buttonColour);
        popup->setLookAndFeel (&look);
    }
    else
    {
        popup->clear();
    }

    // The components are reference counted, and each is referenced both by the popup's items and
    // by these lists.
    rowComponents.clear();
    informationItem = nullptr;
    shown = contents;

    // Row presses reach the selector through a weak reference, so a press after it is destroyed
    // does nothing.
    const juce::WeakReference<DeviceSelector> weakThis (this);
    // Rows get ids 2, 3, and so on, and the information item takes 1; no id is 0.
    int nextId = firstRowId;

    for (const auto& row : contents.rows)
    {
        auto* component = new DeviceRowComponent (row, [weakThis] (const DeviceRow& pressed) {
            if (weakThis == nullptr)
                return;

            if (pressed.disconnect)
                weakThis->disconnect();
            else
                weakThis->connect (pressed.serialNumber, pressed.channel);
        });

        rowComponents.emplace_back (component);
        popup->addCustomItem (nextId++, std::unique_ptr<juce::PopupMenu::CustomComponent> (component));
    }

    if (contents.withInformation)
    {
        informationItem = new DeviceInformationItem (contents.information, instanceHandle);
        popup->addSeparator();
        popup->addCustomItem (informationItemId, std::unique_ptr<juce::PopupMenu::CustomComponent> (informationItem.get()));
    }
}

void DeviceSelector::show (juce::Component& target)
{
    // Nothing to choose and nothing to read: no popup.
    if (popup == nullptr || popup->getNumItems() == 0)
        return;

    // No result callback is given: an item's id is never acted on, and the only actions are the
    // row buttons.
    popup->showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target));
}

void DeviceSelector::closeOwnWindow()
{
    // Any entry's top-level component is the popup's window, so the first row is used, or the
    // information item when there are no rows.
    juce::Component* entry = rowComponents.empty() ? static_cast<juce::Component*> (informationItem.get())
                                                   : rowComponents.front().get();

    if (entry == nullptr)
        return;

    // Passing false checks for modal state at any depth, not only the foremost.
    if (auto* window = entry->getTopLevelComponent(); window != nullptr && window->isCurrentlyModal (false))
    {
        // Leaving modal state with 0 reports that nothing was chosen. The window is hidden at once
        // because its deletion comes later.
        window->exitModalState (0);
        window->setVisible (false);
    }
}

void DeviceSelector::connect (juce::int64 serialNumber, int channel)
{
    using namespace ParamData;

    // The target is written before any current connection is dropped and before the tick below
    // runs.
    params.setNonAutomatableParamValue (nullptr, shouldBeConnected, true);
    // The serial goes in as an int64 var.
    params.setNonAutomatableParamValue (nullptr, connectedDevSn, juce::var (serialNumber));
    params.setNonAutomatableParamValue (nullptr, connectedDevChannel, channel);

    if ((bool) params.getNonAutomatableParamValue (isConnected))
        instance.disconnect();

    // Try the chosen unit now rather than at the timer's next tick.
    instance.timerCallback();
    finishAction();
}

void DeviceSelector::disconnect()
{
    params.setNonAutomatableParamValue (nullptr, ParamData::shouldBeConnected, false);
    instance.disconnect();
    finishAction();
}

void DeviceSelector::finishAction()
{
    // Closes the popup that holds the pressed row, along with any other menu.
    juce::PopupMenu::dismissAllActiveMenus();

    // The pressed row's handler is still running: the rows are released
    // once it has returned, unless the selector was rebuilt meanwhile.
    juce::MessageManager::callAsync ([weakThis = juce::WeakReference<DeviceSelector> (this), built = generation] {
        // Skipped when the selector is gone or was rebuilt after this press.
        if (weakThis == nullptr || weakThis->generation != built)
            return;

        if (weakThis->popup != nullptr)
            weakThis->popup->clear();

        weakThis->rowComponents.clear();
        weakThis->informationItem = nullptr;
        // Clearing shown means a later request no longer compares equal against the released rows.
        weakThis->shown = {};
    });
}
