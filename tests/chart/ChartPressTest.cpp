/*
 * Checks two things about pressing a chart handle. However a press ends, its gestures must close
 * and auditioning must stop. A click with no movement must change no value and leave the preset
 * name unmarked, while a drag marks it. Each case builds the panel, drives it with a synthetic
 * mouse and reads the hub after draining messages. openGestures sums the hub's open gesture counts
 * over every id below snapshot, so a gesture left open on either channel shows up.
 */
#include "ChartPanelFixture.h"

#include <gui/chart/ChartPanel.h>

#include <functional>
#include <memory>

namespace
{
using namespace tessel::test;
using namespace ParamData;

class ChartPress : public ChartPanelFixture
{
protected:
    int openGestures()
    {
        int open = 0;
        for (int id = 0; id < snapshot; ++id)
            open += hub().getGestureCount (id);
        return open;
    }
};
} // namespace

// However a press ends, its gestures close in the hub and its band stops
// playing: a release, a double-click that opens a value row, the shown
// channel changing under the held handle, or the window closing.
TEST_F (ChartPress, AHeldHandleEndsItsDragHoweverThePressEnds)
{
    // Auditioning must be on for the press to set the audition setting the loop waits for.
    hub().setNonAutomatableParamValue (nullptr, auditingOption, true);

    // A saved state that shows the second channel.
    hub().setNonAutomatableParamValue (nullptr, selectedChannel, 1);
    // Captured before any drag moves HI CUT, so restoring it must bring hiCutCh1 back to its
    // default. selectedChannel is then put back to 0 for the cases.
    juce::MemoryBlock secondChannelState;
    instance->getStateInformation (secondChannelState);
    hub().setNonAutomatableParamValue (nullptr, selectedChannel, 0);

    // dragFirst adds a move before the press ends. buttonStillDown marks the cases where the press
    // ends while the button is still held; those get a follow-up drag and release.
    struct Case
    {
        const char* name;
        bool dragFirst;
        bool buttonStillDown;
        std::function<void (SyntheticMouse&, juce::Point<float>)> end;
    };
    const Case cases[] {
        { "release", true, false, [] (auto& mouse, auto at) { mouse.release (at); } },
        { "SELECTED CHANNEL changes", true, true, [this] (auto&, auto) { hub().setNonAutomatableParamValue (nullptr, selectedChannel, 1); } },
        { "a state restore shows the other channel", true, true, [&] (auto&, auto) {
             instance->setStateInformation (secondChannelState.getData(), (int) secondChannelState.getSize());
             drainMessages();
             // The drag still in progress must not write over the value the restore brought back.
             EXPECT_EQ (hub().getParamValue (hiCutCh1), paramDefault[hiCutCh1]) << "the restored value stands";
         } },
        { "the window closes", true, false, [this] (auto&, auto) { panel.reset(); } },
        { "a double-click opens a value row, then the release", false, false, [this] (auto& mouse, auto) {
             // There is no drag first here: the double-click on row 1 of the held handle's value
             // box is what ends the press.
             auto* box = handleOf (0, leftHiCut)->getValueBox();
             const auto row = (box->getPosition() + box->getRow (1)->getBounds().getCentre()).toFloat();
             mouse.doubleClick (row);
             ASSERT_TRUE (box->isAnyRowBeingEdited());
             mouse.release (row);
             EXPECT_TRUE (box->isAnyRowBeingEdited()) << "the row stays open for typing";
             // Closes the row so the next case starts with no editor open.
             box->getRow (1)->hideEditor (true);
         } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Two cases leave channel 1 shown, so every case starts again from channel 0.
        hub().setNonAutomatableParamValue (nullptr, selectedChannel, 0);
        build();
        SyntheticMouse mouse (*panel);
        auto* handle = handleOf (0, leftHiCut);
        // Uses the bounds centre without subtracting the hit offset, unlike the click test below.
        const auto centre = handle->getHandleBounds().getCentre();

        mouse.move (centre);
        mouse.press (centre);
        if (c.dragFirst)
            mouse.drag (centre + juce::Point<float> (30.0f, 20.0f));
        // The press may not start the audition at once, hence pumpUntil. The drain and the gesture
        // check then confirm that a gesture on hiCutCh1 is open before the press ends.
        ASSERT_TRUE (pumpUntil ([&] { return (int) hub().getNonAutomatableParamValue (filterAuditionLeft) == auditionHiCut; }));
        drainMessages();
        ASSERT_GT (hub().getGestureCount (hiCutCh1), 0);

        c.end (mouse, centre);
        drainMessages();

        // Summed over every id below snapshot, which covers both channels.
        EXPECT_EQ (openGestures(), 0) << "both channels' gestures are closed";
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionLeft), 0);
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionRight), 0);

        if (panel != nullptr)
        {
            EXPECT_FALSE (handle->isDragging);
            EXPECT_FALSE (handle->isAuditionPending());
        }

        if (c.buttonStillDown)
        {
            // What follows of the old press moves nothing on either channel.
            std::vector<float> held;
            for (int id = 0; id < snapshot; ++id)
                held.push_back (hub().getParamValue (id));

            // The drag and release of the old press after the channel changed; every value must
            // still match held exactly.
            mouse.drag (centre + juce::Point<float> (60.0f, 80.0f));
            mouse.release (centre + juce::Point<float> (60.0f, 80.0f));
            drainMessages();

            for (int id = 0; id < snapshot; ++id)
                EXPECT_EQ (hub().getParamValue (id), held[(size_t) id]) << paramName[id];
            EXPECT_EQ (openGestures(), 0);
        }

        panel.reset();
    }
}

// A press and release without movement on any handle leaves every value
// and the preset's name as they were; a drag does change them.
TEST_F (ChartPress, AClickWithoutMovementEditsNothing)
{
    struct Case
    {
        FilterHandleId handle;
        int channel;
    };
    // Covers each band on channel 0 and two bands on channel 1, each run linked and unlinked.
    const Case cases[] { { leftLoBoost, 0 }, { leftLoCut, 0 }, { leftHiBoost, 0 }, { leftHiCut, 0 }, { rightHiBoost, 1 }, { rightLoCut, 1 } };

    for (bool linked : { true, false })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::to_string (c.handle) + (linked ? " linked" : " unlinked"));
            hub().setParamValue (nullptr, channelLinked, linked ? 1.0f : 0.0f);
            hub().setNonAutomatableParamValue (nullptr, selectedChannel, c.channel);

            // Values between the knobs' steps and off the 0.1 grid.
            for (int ch : { 0, 1 })
            {
                hub().setParamValue (nullptr, idFor (loBoost, ch), 3.14159f);
                hub().setParamValue (nullptr, idFor (loCut, ch), 2.71828f);
                hub().setParamValue (nullptr, idFor (hiBoost, ch), 1.41421f);
                hub().setParamValue (nullptr, idFor (hiBoostCurve, ch), 1.73205f);
                hub().setParamValue (nullptr, idFor (hiCut, ch), 0.57721f);
            }
            // The modified mark of these writes arrives through a mailbox: let it pass first.
            drainMessages();
            // Set after the drain so the name starts without the modified mark.
            hub().setNonAutomatableParamValue (nullptr, selectedPreset, "Warm");
            build();

            std::vector<float> before;
            for (int id = 0; id < numParams; ++id)
                before.push_back (hub().getParamValue (id));

            SyntheticMouse mouse (*panel);
            auto* handle = handleOf (c.channel, c.handle);
            // Subtracts the hit offset, as the link test does, so the hover search lands on this
            // handle.
            const auto centre = handle->getHandleBounds().getCentre() - handle->getHitOffset();
            mouse.move (centre);
            ASSERT_EQ (panel->getHoveredHandle(), (int) c.handle);
            mouse.press (centre);
            mouse.release (centre);
            drainMessages();

            // Compares every parameter of both channels exactly, so any snapping of the off-grid
            // values on a click fails here.
            for (int id = 0; id < numParams; ++id)
                EXPECT_EQ (hub().getParamValue (id), before[(size_t) id]) << paramName[id];
            EXPECT_EQ (hub().getNonAutomatableParamValue (selectedPreset).toString(), "Warm");

            // A drag is an edit.
            mouse.press (centre);
            mouse.drag (centre + juce::Point<float> (20.0f, -40.0f));
            mouse.release (centre + juce::Point<float> (20.0f, -40.0f));
            drainMessages();
            // A drag marks the preset as modified with a leading asterisk.
            EXPECT_EQ (hub().getNonAutomatableParamValue (selectedPreset).toString(), "*Warm");

            // Destroyed so the next pass builds a fresh panel with its own link and channel
            // settings.
            panel.reset();
        }
}
