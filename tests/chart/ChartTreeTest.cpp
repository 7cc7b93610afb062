/*
 * Tests the chart's graph of channel and band nodes and the panel's hover and drag logic. Most
 * tests build a panel on the fixture's hub, change settings or parameters through set() or the
 * hub, and read back results. These include the shown channel node, band nodes, value boxes, the
 * audition overlay and HubLog records. The static functions nearestHandle and parameterMaskFor are
 * checked from tables alone. State written to the hub carries over between the cases of one test,
 * so cases that need a clean start reset what they change.
 */
#include "ChartPanelFixture.h"

#include <gui/chart/ChartPanel.h>

#include <memory>

namespace
{
using namespace tessel::test;
using namespace ParamData;

class ChartTree : public ChartPanelFixture
{
protected:
    ChannelGraphNode* channelNode (int channel) { return panel->getGraphRoot().getChannelSwitch()->getChannelNode (channel); }
    ChannelGraphNode* shown() { return panel->getGraphRoot().getChannelSwitch()->getShownChannelNode(); }

    // Returns null when the part node is not a PassivePartGraphNode; the tests dereference the
    // result directly.
    PassivePartGraphNode* band (int channel, int handleId)
    {
        return dynamic_cast<PassivePartGraphNode*> (channelNode (channel)->getPartNode (handleId));
    }

    void set (int id, const juce::var& v) { hub().setNonAutomatableParamValue (nullptr, id, v); }
};
} // namespace

TEST_F (ChartTree, TheHoveredBandIsPaintedLastAndTheAreaShowsOnlyWithoutAHover)
{
    build();
    struct Case
    {
        int channel;
        int hover;
        std::vector<int> order;
        bool highlighted;
    };
    // In each row, the paint order lists the shown channel's band ids. A single hovered id of that
    // channel moves to the end, as in the second row. A hover naming two ids, or an id of the
    // other channel, leaves the order alone. Only the row with no hover expects the area
    // highlighted.
    const Case cases[] {
        { 0, noFilterHandle, { 4, 8, 16, 32 }, true },
        { 0, leftLoCut, { 4, 16, 32, 8 }, false },
        { 0, leftLoBoost | leftLoCut, { 4, 8, 16, 32 }, false },
        { 0, rightHiBoost, { 4, 8, 16, 32 }, false },
        { 1, rightLoBoost | rightLoCut, { 256, 512, 1024, 2048 }, false },
        { 1, rightHiCut, { 256, 512, 1024, 2048 }, false },
    };

    for (const auto& c : cases)
    {
        set (selectedChannel, c.channel);
        // The selected channel must switch the shown node before the hover is judged.
        ASSERT_EQ (shown(), channelNode (c.channel));
        set (mouseOverFilter, c.hover);
        EXPECT_EQ (shown()->getPaintOrder(), c.order) << c.hover;
        EXPECT_EQ (shown()->isNodeHighlighted(), c.highlighted) << c.hover;
    }
}

TEST_F (ChartTree, ADragPreviewMovesTheCurveAndWritesTheHubInTheBandsOrder)
{
    build();
    struct Case
    {
        const char* name;
        int setting;
        juce::Array<juce::var> preview;
        std::vector<std::string> writes;
    };
    // Each preview is an array setting. The expected writes name hub ids in the band's own order
    // rather than the preview's, and a HI BOOST preview with two values instead of three writes
    // nothing.
    const Case cases[] {
        { "LO BOOST", handleXYDragLoBoostLeft, { 45.0, 7.3 }, { "value 6 60", "value 2 7.3" } },
        { "LO CUT clamps", handleXYDragLoCutLeft, { 10.0, 12.0 }, { "value 6 20", "value 4 10" } },
        { "HI BOOST", handleXYQDragHiBoostLeft, { 8100.0, 8.0, 12.0 }, { "value 10 8", "value 8 10", "value 12 8000" } },
        { "HI BOOST needs three", handleXYQDragHiBoostLeft, { 9000.0, 2.0 }, {} },
        { "HI CUT", handleXYDragHiCutLeft, { 12000.0, 3.0 }, { "value 14 3", "value 16 10000" } },
    };

    for (const auto& c : cases)
    {
        // A new log is made per case, so each case's entries start empty and its listeners go when
        // the iteration ends.
        HubLog log (hub(), { loBoostCh1, loCutCh1, loHzCh1, hiBoostCurveCh1, hiBoostCh1, hiBoostKHzCh1, hiCutCh1, hiCutKHzCh1 }, {});
        set (c.setting, c.preview);
        EXPECT_EQ (log.entries, c.writes) << c.name;
    }

    // The curve follows the preview between the selector's positions.
    set (handleXYDragLoBoostLeft, juce::Array<juce::var> { 45.0, 7.3 });
    EXPECT_FLOAT_EQ (band (0, leftLoBoost)->getCircuit().getControl (PassiveEqCircuit::loHz), 45.0f);
    EXPECT_FLOAT_EQ (band (0, leftLoBoost)->getHandle()->getHandleFreq(), 45.0f);
}

TEST_F (ChartTree, OnlyTheShownChannelFollowsTheHubAndASelectionRecallsIt)
{
    build();
    const auto before = band (1, rightLoBoost)->getCurvePath().getBounds();
    // With the link off, the write to loBoostCh2 stays on the second channel.
    hub().setParamValue (nullptr, channelLinked, 0.0f);
    hub().setParamValue (nullptr, loBoostCh2, 8.0f);
    EXPECT_EQ (band (1, rightLoBoost)->getCurvePath().getBounds(), before) << "channel 1 is not shown";

    set (selectedChannel, 1);
    EXPECT_NE (band (1, rightLoBoost)->getCurvePath().getBounds(), before);
    // Hub values reach the circuit ten times larger: 8 gives 80 here, 9 gives 90 later, and 12,
    // clamped to 10, gives 100.
    EXPECT_FLOAT_EQ (channelNode (1)->getCircuit().getControl (PassiveEqCircuit::loBoost), 80.0f);
    // Selecting a channel leaves no handle dragged.
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseDragFilter), (int) noFilterHandle);
}

TEST_F (ChartTree, EngageChangesTheLookNotTheCurveAndARepeatRebuildsNothing)
{
    build();
    // With the mouse over the editor, the bands take their engaged look, which the alpha checks
    // rely on.
    set (mouseOverEditor, true);
    auto* loBoostNode = band (0, leftLoBoost);
    hub().setParamValue (nullptr, loBoostCh1, 6.0f);
    const auto curve = loBoostNode->getCurvePath().getBounds();
    EXPECT_EQ (loBoostNode->getAlphaState(), ChartFade::engagedIdle);

    hub().setParamValue (nullptr, engageCh1, 0.0f);
    EXPECT_EQ (loBoostNode->getAlphaState(), ChartFade::bypassedIdle);
    EXPECT_EQ (loBoostNode->getCurvePath().getBounds(), curve);
    // A bypassed channel's summed curve must lie within 2 px of y = 200, half the 400 px height.
    EXPECT_NEAR (channelNode (0)->getCurvePath().getBounds().getCentreY(), chartHeight / 2.0f, 2.0f) << "a bypassed channel is flat";

    // An exact repeat of a control rebuilds nothing. The node alone is given
    // a wider gain range, which it takes up only when it rebuilds, so a
    // rebuild from the repeat would show in the outline.
    const auto outline = loBoostNode->getOutlinePath();
    loBoostNode->setChartGainRange ({ -40.0f, 40.0f }, false);
    hub().setParamValue (nullptr, loBoostCh1, 6.0f);
    EXPECT_TRUE (loBoostNode->getOutlinePath() == outline);
    hub().setParamValue (nullptr, loBoostCh1, 6.5f);
    EXPECT_FALSE (loBoostNode->getOutlinePath() == outline) << "a change rebuilds";
    // Puts the node's range back before the clamp check, so the last write rebuilds on the usual
    // range.
    loBoostNode->setChartGainRange ({ -20.0f, 20.0f }, false);
    hub().setParamValue (nullptr, loBoostCh1, 12.0f);
    EXPECT_FLOAT_EQ (loBoostNode->getCircuit().getControl (PassiveEqCircuit::loBoost), 100.0f) << "clamped to 10";
}

TEST_F (ChartTree, TheNearestHandleWithinReachIsHovered)
{
    using C = ChartPanel::HoverCandidate;
    const juce::Point<float> at { 300.0f, 200.0f };
    struct Case
    {
        const char* name;
        std::vector<C> candidates;
        juce::Point<float> mouse;
        int expected;
    };
    // A candidate is measured at its point minus its offset. With offsets (0,5) and (0,-5) on one
    // point, id 4 sits 5 above the point and id 8 sits 5 below it. A mouse on the point is 5 from
    // both, so the lower id 4 wins; 5 below, the mouse is on 8; 5 above, it is on 4. Reach is
    // strictly below 200 px.
    const Case cases[] {
        { "equal distance: lower id", { { 4, at + juce::Point<float> (10, 0), {} }, { 8, at - juce::Point<float> (10, 0), {} } }, at, 4 },
        { "nearer wins", { { 4, at + juce::Point<float> (10, 0), {} }, { 8, at - juce::Point<float> (9, 0), {} } }, at, 8 },
        { "exactly 200 px: none", { { 16, at + juce::Point<float> (200, 0), {} } }, at, noFilterHandle },
        { "just inside", { { 16, at + juce::Point<float> (199.5f, 0), {} } }, at, 16 },
        { "LO offsets: on the shared point, LO BOOST", { { 4, at, { 0, 5 } }, { 8, at, { 0, -5 } } }, at, 4 },
        { "LO offsets: 5 below, LO CUT", { { 4, at, { 0, 5 } }, { 8, at, { 0, -5 } } }, at + juce::Point<float> (0, 5), 8 },
        { "LO offsets: 5 above, LO BOOST", { { 4, at, { 0, 5 } }, { 8, at, { 0, -5 } } }, at - juce::Point<float> (0, 5), 4 },
        { "nothing", {}, at, noFilterHandle },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ChartPanel::nearestHandle (c.candidates, c.mouse), c.expected) << c.name;
}

TEST_F (ChartTree, AHoveredBandPublishesItsControlsOnOneOrBothChannels)
{
    struct Case
    {
        int handleId;
        bool linked;
        int mask;
    };
    // Each linked mask is the OR of the two sides' unlinked masks: 68 | 136 = 204, 80 | 160 = 240,
    // 5376 | 10752 = 16128 and 81920 | 163840 = 245760.
    const Case cases[] {
        { leftLoBoost, false, 68 },
        { rightLoBoost, false, 136 },
        { leftLoBoost, true, 204 },
        { rightLoBoost, true, 204 },
        { leftLoCut, false, 80 },
        { rightLoCut, false, 160 },
        { rightLoCut, true, 240 },
        { leftHiBoost, false, 5376 },
        { rightHiBoost, false, 10752 },
        { leftHiBoost, true, 16128 },
        { leftHiCut, false, 81920 },
        { rightHiCut, false, 163840 },
        { rightHiCut, true, 245760 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ChartPanel::parameterMaskFor (c.handleId, c.linked), c.mask) << c.handleId << (c.linked ? " linked" : "");
}

TEST_F (ChartTree, MovesWithinOneHandleWriteOnlyTheCursor)
{
    build();
    SyntheticMouse mouse (*panel);
    const auto centre = band (0, leftHiCut)->getHandle()->getHandleBounds().getCentre();
    mouse.move (centre);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseOverFilter), (int) leftHiCut);
    // 245760 is the linked HI CUT mask from the table test.
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseOverParam), 245760) << "linked by default";

    // Logged only after the first move, so the hover's first writes are not in it.
    HubLog log (hub(), {}, { mouseOverFilter, mouseOverParam, chartCursorXYCoord });
    mouse.move (centre + juce::Point<float> (2.0f, 1.0f));
    mouse.move (centre + juce::Point<float> (3.0f, 1.0f));
    // Two moves within one handle give exactly two entries, both for the same setting; the other
    // two settings are not written again.
    EXPECT_EQ (log.count ("set 52"), 2);
    EXPECT_EQ (log.entries.size(), 2u);

    mouse.exit();
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseOverFilter), (int) noFilterHandle);
    // Leaving the panel clears both the hovered filter and the parameter mask.
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseOverParam), noParamMask);
}

TEST_F (ChartTree, APressBeforeAnyHoverPressesNothing)
{
    build();
    SyntheticMouse mouse (*panel);
    // No move comes first, so no handle is hovered and the press starts no drag.
    mouse.press ({ 10.0f, 10.0f });
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseDragFilter), (int) noFilterHandle);
    mouse.release ({ 10.0f, 10.0f });
}

TEST_F (ChartTree, DraggingTheLoBoostHandleSetsTheHubAndTheHostInsideOneGesture)
{
    hub().setNonAutomatableParamValue (nullptr, auditingOption, true);
    build();
    SyntheticMouse mouse (*panel);
    auto* handle = band (0, leftLoBoost)->getHandle();
    const auto start = handle->getHandleBounds().getCentre();
    // Logs only the two LO BOOST controls the drag moves.
    HubLog log (hub(), { loHzCh1, loBoostCh1 }, {});

    mouse.move (start);
    ASSERT_EQ (panel->getHoveredHandle(), (int) leftLoBoost);
    mouse.press (start);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseDragFilter), (int) leftLoBoost);
    // The press starts the low band's audition, which pumpUntil waits for.
    ASSERT_TRUE (pumpUntil ([&] { return (int) hub().getNonAutomatableParamValue (filterAuditionLeft) == auditionLowBand; }));

    // To 60 Hz at +10 dB: between positions while dragged, snapped at release.
    const float x60 = (float) (chartWidth * (std::log10 (60.0) - 1.0) / (std::log10 (35000.0) - 1.0));
    mouse.drag ({ x60 + 1.5f, chartHeight / 4.0f });
    EXPECT_NEAR (hub().getParamValue (loBoostCh1), 7.0f, 0.01f) << "the live value before the release";
    mouse.release ({ x60 + 1.5f, chartHeight / 4.0f });

    EXPECT_FLOAT_EQ (hub().getParamValue (loHzCh1), 60.0f);
    EXPECT_FLOAT_EQ (hub().getParamValue (loBoostCh1), 7.0f);
    // The host holds the released values too, in its own normalisation.
    for (int id : { (int) loHzCh1, (int) loBoostCh1 })
        EXPECT_FLOAT_EQ (hub().getDawParameter (id)->getValue(), hub().getDawParameter (id)->convertTo0to1 (hub().getParamValue (id))) << id;

    // There is one begin and one end per control, and the last entry is an end, so no value
    // arrives after the gestures close.
    EXPECT_EQ (log.count ("begin"), 2);
    EXPECT_EQ (log.count ("end"), 2);
    EXPECT_EQ (log.entries.back().rfind ("end", 0), 0u);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionLeft), 0);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionRight), 0);
}

TEST_F (ChartTree, TheAuditionOverlayShadesWhatTheAuditionTakesAway)
{
    hub().setNonAutomatableParamValue (nullptr, auditingOption, true);
    build();
    auto* overlay = panel->getAuditionNode (0);
    // Columns on the same log axis: 5 kHz is 2.699 / 3.544 of 800 = 609.2, rounded to 609, and 3
    // kHz is 2.477 / 3.544 of 800 = 559.2, rounded to 559.
    const float col5k = std::round (chartWidth * (float) ((std::log10 (5000.0) - 1.0) / (std::log10 (35000.0) - 1.0)));
    const float col3k = std::round (chartWidth * (float) ((std::log10 (3000.0) - 1.0) / (std::log10 (35000.0) - 1.0)));

    struct Case
    {
        const char* name;
        std::function<void()> setup;
        int audition;
        float shadeFrom, shadeTo;
    };
    // Setups change the hub and are not undone, so loHzCh1 stays at 100 and CURVE at 0 for what
    // follows. The high-cut shade ends 100 px below the 5 kHz column: 609 - 100 = 509.
    const Case cases[] {
        { "low band at 100 Hz", [&] { hub().setParamValue (nullptr, loHzCh1, 100.0f); }, auditionLowBand, 340.0f, (float) chartWidth },
        { "high cut", [] {}, auditionHiCut, 0.0f, (float) (int) (col5k - 100.0f) },
        { "high boost, CURVE 0", [&] { hub().setParamValue (nullptr, hiBoostCurveCh1, 0.0f); }, auditionHiBoost, 0.0f, (float) chartWidth },
    };

    for (const auto& c : cases)
    {
        c.setup();
        set (filterAuditionLeft, c.audition);
        EXPECT_TRUE (overlay->isShown()) << c.name;
        const auto shade = overlay->getCurvePath().getBounds();
        EXPECT_FLOAT_EQ (shade.getX(), c.shadeFrom) << c.name;
        EXPECT_FLOAT_EQ (shade.getRight(), c.shadeTo) << c.name;
        // Cleared after each case so that the next audition value is a fresh change.
        set (filterAuditionLeft, 0);
    }

    // The HI BOOST window is +-W/8 at CURVE 0 and widens to +-W/4 at CURVE 10, at once.
    auto windowEdges = [&] {
        const auto lines = overlay->getOutlinePath().getBounds();
        // Reads each edge one unit inside the outline's bounds.
        return std::pair<float, float> (lines.getX() + 1.0f, lines.getRight() - 1.0f);
    };
    set (filterAuditionLeft, auditionHiBoost);
    // ±100 px is 800 / 8 and the ±200 px below is 800 / 4, both around the 559 column.
    EXPECT_EQ (windowEdges(), (std::pair<float, float> (col3k - 100.0f, col3k + 100.0f)));
    hub().setParamValue (nullptr, hiBoostCurveCh1, 10.0f);
    EXPECT_EQ (windowEdges(), (std::pair<float, float> (col3k - 200.0f, col3k + 200.0f)));

    // AUDITING OPTION off in the middle: both settings cleared, the shading fades out.
    set (filterAuditionRight, auditionHiBoost);
    set (auditingOption, false);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionLeft), 0);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionRight), 0);
    EXPECT_FALSE (overlay->isShown());
    auto& clock = overlay->getFadeClock();
    // Advances the overlay's fade clock by hand to 300 ms past now, without waiting for real
    // frames.
    clock.frame (ChartFadeClock::nowMs() + 300.0);
    EXPECT_FALSE (overlay->isVisible());
    EXPECT_FALSE (clock.isRunning());
}

TEST_F (ChartTree, AMonoInstanceJoinedToTheSecondUnitChannelFollowsItsOneChannel)
{
    // Both ways in: SELECTED CHANNEL 1 before the window opens, and after.
    for (bool beforeOpening : { true, false })
    {
        // With a single bus, channel node 0 must stay shown and follow the hub even when channel 1
        // is selected.
        set (processorBusCount, 1);
        set (selectedChannel, beforeOpening ? 1 : 0);
        build();
        set (selectedChannel, 1);
        set (mouseOverEditor, true);

        ASSERT_EQ (shown(), channelNode (0));
        auto* loBoostNode = band (0, leftLoBoost);
        EXPECT_EQ (loBoostNode->getAlphaState(), ChartFade::engagedIdle) << "the band listens";
        EXPECT_EQ (loBoostNode->getHandle()->getAlphaState(), ChartFade::engagedIdle) << "the handle listens";

        hub().setParamValue (nullptr, loBoostCh1, 9.0f);
        EXPECT_FLOAT_EQ (loBoostNode->getCircuit().getControl (PassiveEqCircuit::loBoost), 90.0f);
        EXPECT_FLOAT_EQ (channelNode (0)->getCircuit().getControl (PassiveEqCircuit::loBoost), 90.0f);

        hub().setNonAutomatableParamValue (nullptr, auditingOption, true);
        set (filterAuditionLeft, auditionLowBand);
        EXPECT_TRUE (panel->getAuditionNode (0)->isShown()) << "the overlay listens";

        // Put back because both passes of the loop share the fixture's hub.
        set (filterAuditionLeft, 0);
        hub().setParamValue (nullptr, loBoostCh1, 0.0f);
        panel.reset();
    }
}

TEST_F (ChartTree, FadesRunOnTheDisplayRefreshAndStopWhenDone)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";

    build();
    // Placed on the desktop and made visible so the display refresh drives the fades.
    panel->addToDesktop (0);
    panel->setVisible (true);
    auto* node = band (0, leftHiBoost);
    auto& root = panel->getGraphRoot();

    set (mouseOverEditor, true);
    EXPECT_TRUE (root.isFading());
    // Waits up to one second for the stroke and handle image alphas to reach 0.45 and 0.8, then
    // waits up to a second for the root to stop fading.
    ASSERT_TRUE (pumpUntil ([&] { return node->getStrokeAlpha().current == 0.45f && node->getHandle()->getImageAlpha().current == 0.8f; },
                            std::chrono::milliseconds (1000)));
    EXPECT_TRUE (pumpUntil ([&] { return ! root.isFading(); }, std::chrono::milliseconds (1000)));
    panel->removeFromDesktop();
}

TEST_F (ChartTree, PaintsTheChannelCurveOverItsBandsWithTheHandlesOnTop)
{
    hub().setNonAutomatableParamValue (nullptr, mouseOverEditor, true);
    build();
    hub().setParamValue (nullptr, loHzCh1, 60.0f);
    hub().setParamValue (nullptr, loBoostCh1, 10.0f);
    // Called directly, with no display refresh, before the snapshot is taken.
    panel->getGraphRoot().onAnimationEnd();
    const auto image = panel->createComponentSnapshot (panel->getLocalBounds(), true, 1.0f);

    // The flat right part of the summed curve lies on the 0 dB row, light blue.
    const auto curve = image.getPixelAt (chartWidth - 40, chartHeight / 2);
    EXPECT_GT (curve.getFloatAlpha(), 0.8f);
    // Colour channels are checked within 40 of the expected values.
    EXPECT_NEAR (curve.getBlue(), 0xFF, 40);
    EXPECT_NEAR (curve.getRed(), 0xBD, 40);

    // The LO BOOST handle, opaque, in the band's yellow.
    const auto knob = image.getPixelAt (juce::roundToInt (band (0, leftLoBoost)->getHandlePoint().x),
                                        juce::roundToInt (band (0, leftLoBoost)->getHandlePoint().y));
    EXPECT_GT (knob.getFloatAlpha(), 0.95f);
    EXPECT_GT (knob.getRed(), 180);
    EXPECT_LT (knob.getBlue(), 100);

    // Nothing is drawn high above the curves.
    EXPECT_EQ (image.getPixelAt (chartWidth - 40, 20).getAlpha(), 0);
}

TEST_F (ChartTree, ValueBoxesTakeTheScaleOnBothChannels)
{
    struct Case
    {
        const char* name;
        double restored; // SCALE FACTOR before the chart is built
        double changedTo; // then set while it is open; 0 for no change
    };
    const Case cases[] {
        { "restored at 150 %", 1.5, 0.0 },
        { "changed to 150 %", 1.0, 1.5 },
        { "restored at 200 %, changed to 100 %", 2.0, 1.0 },
        { "changed to 125 %", 1.0, 1.25 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        set (selectedChannel, 0);
        // Setting the scale before build() is the restored case, and setting it afterwards is the
        // change while open.
        set (scaleFactor, c.restored);
        build();
        if (c.changedTo > 0.0)
            set (scaleFactor, c.changedTo);

        const double s = c.changedTo > 0.0 ? c.changedTo : c.restored;

        // Before and after showing the second channel, and back.
        for (int shownChannel : { 0, 1, 0 })
        {
            set (selectedChannel, shownChannel);

            // Both channels' boxes are checked, whichever one is shown.
            for (int channel : { 0, 1 })
                for (const auto& [id, part] : channelNode (channel)->getPartNodes())
                {
                    // Boxes of bands with a curve have three rows and the others two.
                    const bool threeRows = ChartBands::bandOf (id)->hasCurve();
                    const auto* box = part->getHandle()->getValueBox();
                    // Width 85 and heights 54 or 36 scale with s; at 1.25 that gives 106 wide and
                    // 45 high for a two-row box.
                    EXPECT_EQ (box->getWidth(), juce::roundToInt (85.0 * s)) << "band " << id << ", channel " << shownChannel << " shown";
                    EXPECT_EQ (box->getHeight(), juce::roundToInt ((threeRows ? 54.0 : 36.0) * s)) << "band " << id << ", channel " << shownChannel << " shown";
                }
        }

        panel.reset();
        // Put back to 1.0 so each case starts from the same scale before its own restored value is
        // set.
        set (scaleFactor, 1.0);
    }
}
