// The plug-in's window opened and closed while audio runs, as a user does
// while the transport plays.
#include "AudioThread.h"
#include "EditorClosing.h"
#include "HostFixture.h"
#include "PluginStateSettings.h"
#include "XErrorLog.h"

#include <zr_core/params/ZrParamData.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace juce
{
// One turn of the message loop: reads what is pending on the display and in
// the message queue once (JUCE's own Linux loop runs these turns).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace tessel::host
{
using Editor = HostFixture;

namespace
{
// Writes settings into the instance's saved state and restores it, as a
// host does when it loads a session: the window's size and parts are
// settings, which no host parameter reaches.
void restoreWithSettings (juce::AudioPluginInstance& instance, const std::map<int, juce::var>& settings)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);

    const auto changed = stateWithSettings (state, settings);
    ASSERT_TRUE (changed.has_value());
    instance.setStateInformation (changed->getData(), (int) changed->getSize());
    HostFixture::pumpFor (50);
}

struct Colour
{
    double red, green, blue;
};

// The mean colour of an area of the screen, as the X server shows it:
// whatever window the plug-in draws into, nested in the host's or not.
std::optional<Colour> meanColourOnScreen (juce::Rectangle<int> area)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return std::nullopt;

    std::optional<Colour> mean;
    if (auto* image = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                 (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap))
    {
        Colour sum { 0.0, 0.0, 0.0 };
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel (image, x, y);
                sum.red += (double) ((pixel >> 16) & 0xff);
                sum.green += (double) ((pixel >> 8) & 0xff);
                sum.blue += (double) (pixel & 0xff);
            }
        const auto n = (double) area.getWidth() * area.getHeight();
        mean = Colour { sum.red / n, sum.green / n, sum.blue / n };
        XDestroyImage (image);
    }

    XCloseDisplay (display);
    return mean;
}

// Makes every window two levels below the editor's own window one pixel
// wider, from a connection of its own, and waits until the server has done
// it, as the plug-in resizing itself would: that is the window the host
// embeds (the plug-in's own in VST3, the host's holder of it in LV2). The
// host hears of it with its next reading of the display.
void widenEmbeddedWindows (juce::AudioProcessorEditor& editor)
{
    auto* peer = editor.getPeer();
    auto* display = peer != nullptr ? XOpenDisplay (nullptr) : nullptr;
    if (display == nullptr)
        return;

    const auto childrenOf = [display] (Window window) {
        std::vector<Window> result;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, window, &root, &parent, &children, &count) != 0 && children != nullptr)
        {
            result.assign (children, children + count);
            XFree (children);
        }
        return result;
    };

    for (auto child : childrenOf ((Window) peer->getNativeHandle()))
        for (auto embedded : childrenOf (child))
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes (display, embedded, &attributes) != 0)
                XResizeWindow (display, embedded, (unsigned) attributes.width + 1, (unsigned) juce::jmax (1, attributes.height));
        }

    XSync (display, False);
    XCloseDisplay (display);
}
} // namespace

TEST_F (Editor, SizedAndPaintedFromTheSavedScaleAndPartsWhileProcessing)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display (scripts/test.sh runs the suite under Xvfb)";

    using namespace ParamData;
    struct Case
    {
        const char* name;
        bool mono;
        double scale;
        bool everything; // second panel, snapshots bar, tallest analyser, hints
        int width, height;
    };
    const Case cases[] {
        { "stereo at 1", false, 1.0, false, 1332, 222 },
        { "stereo at 1, everything shown", false, 1.0, true, 1332, 944 },
        { "stereo at 0.75", false, 0.75, false, 999, 166 },
        { "stereo at 2", false, 2.0, false, 2664, 444 },
        { "stereo at 0.75, everything shown", false, 0.75, true, 999, 708 },
        { "mono at 1", true, 1.0, false, 1332, 222 },
        { "mono at 2", true, 2.0, false, 2664, 444 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::String error;
        auto instance = format().createInstance (48000.0, 256, error);
        ASSERT_NE (instance, nullptr) << error;

        if (c.mono)
        {
            juce::AudioProcessor::BusesLayout mono;
            mono.inputBuses.add (juce::AudioChannelSet::mono());
            mono.outputBuses.add (juce::AudioChannelSet::mono());

            // An LV2 bundle fixes its audio ports when it is built.
            if (! instance->checkBusesLayoutSupported (mono))
                continue;

            ASSERT_TRUE (instance->setBusesLayout (mono));
        }

        instance->setRateAndBufferSizeDetails (48000.0, 256);
        instance->prepareToPlay (48000.0, 256);

        restoreWithSettings (*instance, { { scaleFactor, c.scale },
                                          { doubleWindow, c.everything },
                                          { snapshotVisible, c.everything },
                                          { analyserOnOff, c.everything },
                                          { analyserHeight, 2 },
                                          { hintsVisible, c.everything } });

        AudioThread audio (*instance, 48000.0, 256, 200);

        // The first channel panel's slate right of the version text:
        // 400..445 x 165..190 of the panel at scale 1, which starts under
        // the menu bar and, when shown, the snapshots bar. Near the left
        // edge, so that it lies on the screen at scale 2 too.
        const auto s = c.scale;
        const auto panelTop = 25.0 + (c.everything ? 90.0 : 0.0);
        const auto area = juce::Rectangle<double> (400.0 * s, (panelTop + 165.0) * s, 45.0 * s, 25.0 * s).toNearestInt();
        const auto isSlate = [] (const Colour& m) {
            return std::abs (m.red - 47.0) < 8.0 && std::abs (m.green - 63.0) < 8.0 && std::abs (m.blue - 84.0) < 8.0;
        };

        // JUCE's LV2 host embeds the plug-in's window in a window of its
        // own; under a server without a window manager that window now and
        // then keeps its first size of 1 x 1 pixel, and the plug-in's window
        // is clipped to it (the plug-in's own window has the right size). A
        // user would close and reopen the window: so does this host, a few
        // times at most, and records it. VST3 windows get one opening.
        const int openings = isLv2() ? 4 : 1;
        const int waitPerOpeningMs = isLv2() ? 3000 : 6000;
        std::optional<Colour> slate;

        for (int opening = 0; opening < openings; ++opening)
        {
            if (opening > 0)
                RecordProperty ("lv2Reopened", c.name);

            std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            EXPECT_EQ (editor->getWidth(), c.width);
            EXPECT_EQ (editor->getHeight(), c.height);

            editor->setTopLeftPosition (0, 0);
            editor->addToDesktop (0);
            editor->setVisible (true);

            // Until the first frame reaches the screen (the embedded window
            // of a format may take a few hundred milliseconds to appear).
            for (int waited = 0; waited < waitPerOpeningMs; waited += 50)
            {
                pumpFor (50);
                const auto origin = editor->getScreenPosition();
                slate = meanColourOnScreen (area.translated (origin.x, origin.y));
                if (slate.has_value() && isSlate (*slate))
                    break;
            }

            closeEditor (std::move (editor));
            pumpFor (50);

            if (slate.has_value() && isSlate (*slate))
                break;
        }

        ASSERT_TRUE (slate.has_value());
        EXPECT_TRUE (isSlate (*slate)) << slate->red << ", " << slate->green << ", " << slate->blue;

        pumpFor (50);
        EXPECT_EQ (instance->getActiveEditor(), nullptr);

        audio.waitUntilDone();
        EXPECT_EQ (audio.getBlocksWithFaults(), 0);
        instance->releaseResources();
    }
}

TEST_F (Editor, OpensAndClosesWhileProcessing)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display (scripts/test.sh runs the suite under Xvfb)";

    auto instance = createPrepared (48000.0, 256);
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    AudioThread audio (*instance, 48000.0, 256, 1000);

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_GT (editor->getWidth(), 0);
        EXPECT_GT (editor->getHeight(), 0);

        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        pumpFor (200);

        closeEditor (std::move (editor));
        pumpFor (50);
        EXPECT_EQ (instance->getActiveEditor(), nullptr);
    }

    while (! audio.isDone())
        pumpFor (10);

    EXPECT_EQ (audio.getBlocksWithFaults(), 0);
    EXPECT_EQ (audio.getBlocksChanged(), 0);
    RecordProperty ("xErrors", getXErrorCount());
    instance->releaseResources();
}

// The plug-in resizes its window just before the user closes it: the host
// reads the resize in the last turn of its loop before the window goes.
TEST_F (Editor, ClosesRightAfterTheEmbeddedWindowWasResized)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display (scripts/test.sh runs the suite under Xvfb)";

    auto instance = createPrepared (48000.0, 256);
    ASSERT_NE (instance, nullptr);

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        pumpFor (200);

        widenEmbeddedWindows (*editor);
        juce::dispatchNextMessageOnSystemQueue (true);

        closeEditor (std::move (editor));
        pumpFor (50);
        EXPECT_EQ (instance->getActiveEditor(), nullptr);
    }

    instance->releaseResources();
}
} // namespace tessel::host
