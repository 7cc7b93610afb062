// The menus reached from the window's menu bar.
#include <support/InstanceFixture.h>

#include <core/CommandIds.h>
#include <gui/editor/TesselAudioProcessorEditor.h>

namespace tessel::test
{
namespace
{
using namespace ParamData;

class MenuBarMenus : public InstanceFixture
{
protected:
    void SetUp() override
    {
        InstanceFixture::SetUp();
        // Built after the base's SetUp, since it needs the instance and the hub.
        editor = std::make_unique<TesselAudioProcessorEditor> (*instance, hub());
    }

    void TearDown() override
    {
        // The editor goes first so it is gone before the instance and hub it was built on are torn
        // down.
        editor.reset();
        InstanceFixture::TearDown();
    }

    MenuBar& bar() { return editor->getMenuBar(); }
    juce::var get (int id) { return hub().getNonAutomatableParamValue (id); }

    std::unique_ptr<TesselAudioProcessorEditor> editor;
};

TEST_F (MenuBarMenus, TheMainMenusChoiceActsThroughTheBar)
{
    // Auditing starts off so that the choice below can be seen to turn it on, both in the hub and
    // on the bar's audition button.
    hub().setNonAutomatableParamValue (nullptr, auditingOption, false);
    bar().menuClosed (17);
    EXPECT_TRUE ((bool) get (auditingOption));
    EXPECT_TRUE (bar().getAuditionButton().getToggleState());

    const bool hints = (bool) get (hintsVisible);
    // A result of 0 must change nothing. The next result must flip the hints flag, which is read
    // first so the check holds whatever its starting value.
    bar().menuClosed (0);
    EXPECT_EQ ((bool) get (hintsVisible), hints);
    bar().menuClosed (105);
    EXPECT_EQ ((bool) get (hintsVisible), ! hints);
}

TEST_F (MenuBarMenus, ThePresetArrowsStepThroughThePresetFolder)
{
    // The built-in bank is in the preset folder from the instance's start.
    juce::Array<juce::File> files;
    TesselPluginInstance::addPresetFilesFromDirectory (instance->getPresetManager().getPresetFolder(), files);
    ASSERT_GE (files.size(), 2);

    bar().getNextPresetButton().triggerClick();
    // The load reaches the hub through the message loop, so the test waits for it.
    ASSERT_TRUE (pumpUntil ([&] { return get (selectedPreset).toString() == files[0].getFileNameWithoutExtension(); }));

    bar().getPreviousPresetButton().triggerClick();
    // Drains pending messages so that any load the click caused would show; previous at the first
    // file must stay there.
    drainMessages();
    EXPECT_EQ (get (selectedPreset).toString(), files[0].getFileNameWithoutExtension()) << "no wrap to the last";
}

TEST_F (MenuBarMenus, TheSelectorRequestIsTakenByTheBar)
{
    // Without units the request shows nothing, but the bar takes it.
    EXPECT_TRUE (bar().commandListenerCallback (std::make_unique<juce::ZrCommand> (Ids::zrTessel::showDeviceSelector).get()));
    // A command the bar does not handle, such as copy, is refused with false.
    EXPECT_FALSE (bar().commandListenerCallback (std::make_unique<juce::ZrCommand> (Ids::zrTessel::copy).get()));
}
} // namespace
} // namespace tessel::test
