// The device selector as a real popup on the desktop: it runs under Xvfb and
// skips where there is no display.
#include <gui/GuiFixture.h>
#include <support/HardwareFixture.h>

#include <gui/editor/DeviceSelector.h>
#include <gui/editor/MainMenu.h>
#include <gui/widgets/Tessel_LAF.h>
#include <support/CaseNames.h>

namespace tessel::test
{
namespace
{
using namespace ParamData;

// A window on the desktop to attach the popups to. It takes the keyboard
// focus, as the user's click would: a popup menu closes itself while no
// window of the process has it, and Xvfb has no window manager to give it.
struct TargetWindow
{
    TargetWindow()
    {
        window.setBounds (100, 100, 400, 100);
        window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        window.setVisible (true);
        window.setWantsKeyboardFocus (true);
        window.toFront (true);
        EXPECT_TRUE (pumpUntil ([] { return juce::Process::isForegroundProcess(); }));
    }

    juce::Component window;
};

// Hands the instance's device-selector requests to the selector, as the
// menu bar does, and notes what each did to a menu that was open then.
struct SelectorRequests : juce::CommandListener
{
    SelectorRequests (DeviceSelector& s, juce::Component& t) : selector (s), target (t) {}

    bool commandListenerCallback (juce::ZrCommand* command) override
    {
        if (command->id != Ids::zrTessel::showDeviceSelector)
            return false;

        ++count;
        juce::Component::SafePointer<juce::Component> open (juce::ModalComponentManager::getInstance()->getModalComponent (0));
        selector.requested (target);

        if (open != nullptr)
        {
            ++whileAMenuWasOpen;
            closedAMenu += open->isCurrentlyModal (false) ? 0 : 1;
            shownOverAMenu += juce::ModalComponentManager::getInstance()->getModalComponent (0) != open ? 1 : 0;
        }

        return true;
    }

    DeviceSelector& selector;
    juce::Component& target;
    int count = 0, whileAMenuWasOpen = 0, closedAMenu = 0, shownOverAMenu = 0;
};

juce::AlertWindow* topAlert()
{
    auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    return dynamic_cast<juce::AlertWindow*> (modal);
}

bool pressAlertButton (const juce::String& text)
{
    if (auto* alert = topAlert())
        for (auto* child : alert->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            {
                button->triggerClick();
                return true;
            }

    return false;
}

class DeviceSelectorOnDesktop : public HardwareFixture
{
protected:
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "needs a display (runs under Xvfb)";

        HardwareFixture::SetUp();
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();

        while (auto* alert = topAlert())
            alert->exitModalState (0);

        drainMessages();
        HardwareFixture::TearDown();
    }

    bool plugFreeUnits (std::initializer_list<juce::uint32> serials)
    {
        for (auto serial : serials)
            bus.plugNew (serial);
        return waitForUnits ((int) serials.size());
    }

    // A stereo instance attached to the unit with this serial number.
    TesselPluginInstance& connectedInstance (juce::int64 serial)
    {
        auto& instance = makeInstance();
        auto& hub = instance.paramsManager;
        hub.setNonAutomatableParamValue (nullptr, shouldBeConnected, true);
        hub.setNonAutomatableParamValue (nullptr, connectedDevSn, juce::var (serial));
        hub.setNonAutomatableParamValue (nullptr, connectedDevChannel, DeviceRow::wholeUnit);
        EXPECT_TRUE (connectNow (instance));
        return instance;
    }
};

TEST_F (DeviceSelectorOnDesktop, RequestsEverySecondLeaveTheUsersMenuOpen)
{
    // Two free units and no saved choice: the instance asks once a second.
    ASSERT_TRUE (plugFreeUnits ({ 100, 200 }));

    auto& instance = makeInstance();
    TargetWindow target;
    DeviceSelector selector (instance, instance.paramsManager);
    SelectorRequests requests (selector, target.window);
    instance.juce::CommandManager::addListener (&requests);
    instance.timerCallback();

    // The user keeps the main menu open. (Without a window manager the
    // framework itself may close a popup when the focus moves, as it does
    // when a window of another process on the display takes it; it is then
    // opened again, as the user would. A request that came while no menu
    // was open shows the selector, rightly: the user closes it and opens the
    // menu again.)
    Tessel_LAF look;
    MainMenu mainMenu (instance.paramsManager, instance, nullptr, {});
    bool menuOpen = false;
    const bool enoughRequests = pumpUntil (
        [&] {
            if (! menuOpen && selector.isShowing())
                juce::PopupMenu::dismissAllActiveMenus();
            else if (! menuOpen)
            {
                menuOpen = true;
                mainMenu.show (target.window, look, [&] (int) { menuOpen = false; });
            }
            return requests.whileAMenuWasOpen >= 3;
        },
        std::chrono::seconds (20));

    ASSERT_TRUE (enoughRequests) << requests.count << " requests";
    EXPECT_EQ (requests.closedAMenu, 0);
    EXPECT_EQ (requests.shownOverAMenu, 0);
    EXPECT_FALSE (selector.isShowing());

    instance.juce::CommandManager::removeListener (&requests);
}

TEST_F (DeviceSelectorOnDesktop, ARequestWhileShowingRefreshesTheRowsOnlyWhenTheListChanged)
{
    auto& instance = makeInstance();
    TargetWindow target;
    DeviceSelector selector (instance, instance.paramsManager);

    using Status = TesselHidManager::ConnectionStatus;
    std::vector<Status> list { { 100, Status::free, nullptr, nullptr }, { 200, Status::free, nullptr, nullptr } };
    selector.listConnections = [&] { return list; };

    // Each step runs in one go, so no focus change can close the popup between.
    selector.requested (target.window);
    ASSERT_TRUE (selector.isShowing());
    const auto first = selector.getRowComponents();
    ASSERT_EQ (first.size(), 2u);

    selector.requested (target.window);
    EXPECT_EQ (selector.getRowComponents(), first) << "same list, same rows";

    list[1].status = Status::busy;
    selector.requested (target.window);
    EXPECT_EQ (selector.getRowComponents(), first) << "same layout: the rows change in place";
    EXPECT_TRUE (selector.isShowing());
    EXPECT_FALSE (first[1]->getRow().enabled);
    EXPECT_FALSE (first[1]->getButton().isVisible());

    list.push_back ({ 300, Status::free, nullptr, nullptr });
    selector.requested (target.window);
    ASSERT_EQ (selector.getRowComponents().size(), 3u);
    EXPECT_NE (selector.getRowComponents()[0], first[0]) << "another count: the popup is made again";
    EXPECT_TRUE (selector.isShowing());
    EXPECT_FALSE (first[0]->isShowing()) << "the old popup is gone";
}

TEST_F (DeviceSelectorOnDesktop, ConnectFromTheRowsButtonConnectsAndClosesTheSelector)
{
    ASSERT_TRUE (plugFreeUnits ({ 100, 200 }));
    auto& instance = makeInstance();
    TargetWindow target;
    DeviceSelector selector (instance, instance.paramsManager);

    selector.open (target.window);
    ASSERT_TRUE (pumpUntil ([&] { return selector.isShowing(); }));
    auto row = selector.getRowComponents()[1];
    const auto serial = row->getRow().serialNumber;

    row->getButton().triggerClick();

    ASSERT_TRUE (pumpUntil ([&] { return isConnected (instance); }, std::chrono::seconds (4)));
    EXPECT_EQ ((juce::int64) setting (instance, connectedDevSn), serial);
    EXPECT_TRUE (pumpUntil ([&] { return ! selector.isShowing() && selector.getRowComponents().empty(); }));
}

TEST_F (DeviceSelectorOnDesktop, CopyPutsTheFiveLineInformationOnTheClipboard)
{
    auto unit = bus.plugNew (4242);
    unit->setIdentity (17, 250, 1, 3, 2);
    ASSERT_TRUE (waitForUnits (1));
    auto& instance = connectedInstance (4242);
    ASSERT_TRUE (pumpUntil ([&] { return setting (instance, connectedDeviceInfo).isString(); }));

    TargetWindow target;
    DeviceSelector selector (instance, instance.paramsManager);
    selector.open (target.window);
    ASSERT_TRUE (pumpUntil ([&] { return selector.isShowing(); }));
    auto* item = selector.getInformationItem();
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->getBounds().getHeight(), DeviceInformationItem::idealHeight);

    juce::SystemClipboard::copyTextToClipboard ("before");
    item->getCopyButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([] { return juce::SystemClipboard::getTextFromClipboard() != "before"; }));

    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(),
               "Unit ID: 4242\nPower Counter: 17\nUpTime: 250h\nFirmware Version: 1.3\nHardware Revision: 2\n");
    EXPECT_TRUE (selector.isShowing()) << "copying leaves the selector open";
}

// Sits in a popup and notes each change of the look-and-feel it is drawn with.
struct LookProbe : juce::Component
{
    void lookAndFeelChanged() override
    {
        ++changes;
        lastLook = &getLookAndFeel();
    }

    int changes = 0;
    const juce::LookAndFeel* lastLook = nullptr;
};

// The selector's popup must stop using the selector's look before the look
// goes with the selector (the window closing), whether it is still showing
// or closed and waiting for the framework to delete it.
TEST_F (DeviceSelectorOnDesktop, ItsPopupLetsGoOfTheLookBeforeTheSelectorGoes)
{
    for (const bool dismissedFirst : { false, true })
    {
        SCOPED_TRACE (dismissedFirst ? "dismissed by the user first" : "showing");
        auto& instance = makeInstance();
        TargetWindow target;
        auto selector = std::make_unique<DeviceSelector> (instance, instance.paramsManager);

        using Status = TesselHidManager::ConnectionStatus;
        selector->listConnections = [] { return std::vector<Status> { { 100, Status::free, nullptr, nullptr } }; };
        selector->requested (target.window);
        ASSERT_TRUE (selector->isShowing());

        LookProbe probe;
        const auto row = selector->getRowComponents().front();
        row->addChildComponent (probe);
        ASSERT_NE (&probe.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
        probe.changes = 0;

        if (dismissedFirst)
        {
            // As a click outside closes it: hidden now, deleted later.
            auto* window = row->getTopLevelComponent();
            window->exitModalState (0);
            window->setVisible (false);
        }

        selector.reset();
        EXPECT_GT (probe.changes, 0);
        EXPECT_EQ (probe.lastLook, &juce::LookAndFeel::getDefaultLookAndFeel());

        row->removeChildComponent (&probe);
        drainMessages();
    }
}

struct FirmwareCase
{
    const char* name;
    const char* answer;
    bool dropConnectionFirst, closeSelectorFirst;
    int expectedRequests;
};

class FirmwareConfirmation : public DeviceSelectorOnDesktop, public ::testing::WithParamInterface<FirmwareCase>
{
};

TEST_P (FirmwareConfirmation, OnlyYesWithABridgeSwitchesTheUnitOnce)
{
    const auto& c = GetParam();
    auto unit = bus.plugNew (100);
    ASSERT_TRUE (waitForUnits (1));
    auto& instance = connectedInstance (100);

    TargetWindow target;
    auto selector = std::make_unique<DeviceSelector> (instance, instance.paramsManager);
    selector->open (target.window);
    ASSERT_TRUE (pumpUntil ([&] { return selector->isShowing(); }));

    selector->getInformationItem()->getFirmwareUpdateButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([] { return topAlert() != nullptr; }));
    EXPECT_EQ (topAlert()->getName(), "You are about to switch to bootloader.");

    if (c.dropConnectionFirst)
    {
        instance.paramsManager.setNonAutomatableParamValue (nullptr, shouldBeConnected, false);
        instance.disconnect();
    }

    if (c.closeSelectorFirst)
        selector.reset();

    ASSERT_TRUE (pressAlertButton (c.answer));
    ASSERT_TRUE (pumpUntil ([] { return topAlert() == nullptr; }));

    if (c.dropConnectionFirst)
    {
        // Back on the unit with a new bridge: the old answer must not reach it.
        instance.paramsManager.setNonAutomatableParamValue (nullptr, shouldBeConnected, true);
        ASSERT_TRUE (pumpUntil ([&] { return ! isConnected (instance); }));
        ASSERT_TRUE (waitForUnits (1));
        ASSERT_TRUE (connectNow (instance));
    }

    if (c.expectedRequests > 0)
    {
        ASSERT_TRUE (pumpUntil ([&] { return unit->getBootloaderRequestCount() >= 1; }));
        EXPECT_TRUE (unit->isInBootloader());
    }
    else
    {
        // Enough answers for any pending request to have gone out.
        const int answers = unit->getAnswerCount() + unit->getKeepAliveCount();
        ASSERT_TRUE (pumpUntil ([&] { return unit->getAnswerCount() + unit->getKeepAliveCount() >= answers + 3; }));
    }

    drainMessages();
    EXPECT_EQ (unit->getBootloaderRequestCount(), c.expectedRequests);

    if (instance.stereoBridge != nullptr)
    {
        EXPECT_FALSE (instance.stereoBridge->bootloaderRequest.load());
    }
}

INSTANTIATE_TEST_SUITE_P (Answers, FirmwareConfirmation,
                          ::testing::Values (FirmwareCase { "Yes", "YES", false, false, 1 },
                                             FirmwareCase { "No", "NO", false, false, 0 },
                                             FirmwareCase { "YesAfterTheConnectionWasDropped", "YES", true, false, 0 },
                                             FirmwareCase { "YesAfterTheWindowClosed", "YES", false, true, 0 }),
                          tessel::test::byCaseName);
} // namespace
} // namespace tessel::test
