/*
 * Tests the chart's band handles made by ChartBandParts::makeHandle. The fixture gives each handle
 * the chart size and the ChartGeometry ranges, and passes its own point by reference, so changing
 * point and recalling the position moves the handle. Hub mouse settings drive the alpha states and
 * fades. Drags publish values to a non-automatable drag setting and snap them on release, while
 * HubLog records the order of gestures and writes. Other tests cover value box placement,
 * audition, double clicks, wheel steps, scaling of the shared knob picture and painting.
 */
#include "ChartTestSupport.h"

#include <gui/chart/ChartBandParts.h>
#include <gui/chart/ChartGeometry.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
using namespace tessel::test;
using namespace ParamData;

// In the band table's order.
enum class Band
{
    // Must keep the order of ChartBands::bands, since tableRow and makeHandle cast the enum
    // straight to a table index.
    loBoost,
    loCut,
    hiBoost,
    hiCut
};

const ChartBands::Band& tableRow (Band band) { return ChartBands::bands[(int) band]; }

// The handle keeps the reference to point and reads it on each recall, so point must outlive the
// handle.
std::unique_ptr<PassiveBandHandle> makeHandle (Band band, TesselParamsManager& hub, int channel, juce::Point<float>& point)
{
    return ChartBandParts::makeHandle ((ChartBands::Index) band, hub, channel, juce::Colours::orange, point);
}

// The column of a frequency and the row of a level on the test chart.
float columnOf (double hz) { return (float) (chartWidth * (std::log10 (hz) - 1.0) / (std::log10 (35000.0) - 1.0)); }
// +20 dB maps to row 0 and -20 dB to chartHeight, so rowOf (10.0) is a quarter of the way down.
float rowOf (double db) { return (float) ((20.0 - db) * chartHeight / 40.0); }

class BandHandle : public ChartFixture
{
protected:
    // The 85 by 36 value box is the size the placement cases expect.
    std::unique_ptr<PassiveBandHandle> make (Band band, int channel = 0)
    {
        auto h = makeHandle (band, hub(), channel, point);
        h->graphWidth = chartWidth;
        h->graphHeight = chartHeight;
        const ChartGeometry geometry;
        h->setChartFreqRange (geometry.frequencyRange);
        h->setChartGainRange (geometry.gainRange);
        h->getValueBox()->setSize (85, 36);
        return h;
    }

    // An empty vector means the drag setting is not an array.
    std::vector<double> dragSetting (const PassiveBandHandle& h)
    {
        std::vector<double> values;
        if (auto* array = hub().getNonAutomatableParamValue (h.getDragSettingId()).getArray())
            for (auto& v : *array)
                values.push_back ((double) v);
        return values;
    }

    juce::Point<float> point { 100.0f, 200.0f };
};
} // namespace

TEST_F (BandHandle, LooksFollowTheMouseDragAndEngage)
{
    struct Case
    {
        bool over, engaged;
        int drag, hover;
        int state;
        float ring, image, disc;
    };
    // Each row sets mouse-over, hover and drag on the hub plus the engage flag, then expects one
    // of the states 0 to 6 and the alphas that state aims for.
    const Case cases[] {
        { false, true, 4, 4, 0, 0.0f, 0.0f, 0.0f },
        { true, true, noFilterHandle, noFilterHandle, 1, 0.0f, 0.8f, 1.0f },
        { true, true, 4 | 8, 4, 2, 1.0f, 1.0f, 1.0f },
        { true, true, noFilterHandle, 4 | 16, 3, 0.0f, 1.0f, 1.0f },
        { true, false, 8, 16, 4, 0.0f, 0.5f, 1.0f },
        { true, false, 4, 4, 5, 0.8f, 0.8f, 1.0f },
        { true, false, noFilterHandle, 4, 6, 0.0f, 0.8f, 1.0f },
    };

    auto handle = make (Band::loBoost);
    handle->updateListeners (true);

    for (const auto& c : cases)
    {
        hub().setNonAutomatableParamValue (nullptr, mouseOverEditor, c.over);
        hub().setNonAutomatableParamValue (nullptr, mouseOverFilter, c.hover);
        hub().setNonAutomatableParamValue (nullptr, mouseDragFilter, c.drag);
        handle->setHandleEngaged (c.engaged);
        EXPECT_EQ (handle->getAlphaState(), c.state);

        // Jumps each alpha to its target so it can be read without waiting for a fade.
        handle->onAnimationEnd();
        EXPECT_FLOAT_EQ (handle->getRingAlpha().current, c.ring) << c.state;
        EXPECT_FLOAT_EQ (handle->getImageAlpha().current, c.image) << c.state;
        EXPECT_FLOAT_EQ (handle->getDiscAlpha().current, c.disc) << c.state;

        // The value box follows the hover bit, whether or not the mouse is over the editor.
        EXPECT_EQ (handle->getValueBox()->isVisible(), (c.hover & 4) != 0) << c.state;
    }

    // A fade covers its distance in 250 ms and ends on its target.
    hub().setNonAutomatableParamValue (nullptr, mouseOverEditor, false);
    // The last row left the image alpha at 0.8; leaving the editor aims it at 0, and half of the
    // 250 ms fade gives 0.4.
    handle->performAnimation (125.0);
    EXPECT_NEAR (handle->getImageAlpha().current, 0.4f, 1e-5);
    // 125 + 200 = 325 ms is past the 250 ms fade, so the value must land exactly on 0 and not
    // overshoot.
    handle->performAnimation (200.0);
    EXPECT_EQ (handle->getImageAlpha().current, 0.0f);
    EXPECT_EQ (handle->getDiscAlpha().current, 0.0f);

    // Once unsubscribed, the state stays 0 although the mouse is back over the editor.
    handle->updateListeners (false);
    hub().setNonAutomatableParamValue (nullptr, mouseOverEditor, true);
    EXPECT_EQ (handle->getAlphaState(), 0) << "no longer listening";
}

TEST_F (BandHandle, AScaleChangeResizesButKeepsTheFirstKnobPicture)
{
    auto handle = make (Band::hiCut);
    handle->updateListeners (true);
    // At scale 1 the handle is 16 px wide with a 13 px gap to its value box; the picture is 32 px,
    // twice the drawn size.
    EXPECT_EQ (handle->getHandleBounds().getWidth(), 16.0f);
    EXPECT_EQ (handle->getValueBoxGap(), 13.0f);
    const auto picture = handle->getHandleImage();
    ASSERT_TRUE (picture.isValid());
    EXPECT_EQ (picture.getWidth(), 32);

    // Doubling the scale doubles the bounds and the gap, but the picture's pixel data stays the
    // same object.
    hub().setNonAutomatableParamValue (nullptr, scaleFactor, 2.0);
    EXPECT_EQ (handle->getHandleBounds().getWidth(), 32.0f);
    EXPECT_EQ (handle->getHandleBounds().getHeight(), 32.0f);
    EXPECT_EQ (handle->getValueBoxGap(), 26.0f);
    EXPECT_EQ (handle->getHandleImage().getPixelData(), picture.getPixelData());

    // The other channel's handle of the band shares it.
    auto other = make (Band::hiCut, 1);
    EXPECT_EQ (other->getHandleImage().getPixelData(), picture.getPixelData());
    handle->updateListeners (false);
}

// Each case drags a handle to one point, checks the drag setting's values while dragging and again
// after release, and checks the order of the hub log. The values are frequency and amount, with
// CURVE as a third value for HI BOOST. Release snaps the amount, for example 58.6 to the top at
// 10, 7.004 to 7.0 and 6.880 to 6.9.
TEST_F (BandHandle, ADragPublishesTheInvertedValuesAndTheReleaseSnapsThemInsideTheGestures)
{
    struct Case
    {
        const char* name;
        Band band;
        int channel;
        juce::Point<float> centre;
        std::vector<double> dragged, released;
    };

    const Case cases[] {
        { "LO BOOST to the top", Band::loBoost, 0, { columnOf (60.0), rowOf (20.0) }, { 60.0, 58.6 }, { 60.0, 10.0 } },
        { "LO BOOST at +10 dB", Band::loBoost, 1, { columnOf (30.0), rowOf (10.0) }, { 30.0, 7.004 }, { 30.0, 7.0 } },
        { "LO CUT above 0 dB, past the right end", Band::loCut, 0, { (float) chartWidth, rowOf (10.0) }, { 100.0, 0.0154 }, { 100.0, 0.0 } },
        { "LO CUT at -10 dB, left of the range", Band::loCut, 0, { 0.0f, rowOf (-10.0) }, { 20.0, 6.880 }, { 20.0, 6.9 } },
        { "HI CUT at the bottom", Band::hiCut, 0, { columnOf (10000.0), rowOf (-20.0) }, { 10000.0, 11.15 }, { 10000.0, 10.0 } },
        { "HI BOOST at +10 dB", Band::hiBoost, 0, { columnOf (8000.0), rowOf (10.0) }, { 8000.0, 7.59, 0.0 }, { 8000.0, 7.6, 0.0 } },
        { "HI BOOST at +20 dB, CURVE 3", Band::hiBoost, 1, { columnOf (50.0), rowOf (20.0) }, { 3000.0, 10.0, 3.0 }, { 3000.0, 10.0, 3.0 } },
    };

    for (const auto& c : cases)
    {
        auto handle = make (c.band, c.channel);
        // The second HI BOOST case needs CURVE 3 on the hub before the drag starts; the others
        // need 0.
        if (c.band == Band::hiBoost)
            hub().setParamValue (nullptr, idFor (hiBoostCurve, c.channel), c.dragged[2] == 0.0 ? 0.0f : 3.0f);

        const auto freqId = tableRow (c.band).freqId + c.channel;
        const auto gainId = tableRow (c.band).amountId + c.channel;
        // Logs the gestures and writes on the band's two control ids and the writes to the drag
        // setting.
        HubLog log (hub(), { freqId, gainId }, { handle->getDragSettingId() });

        handle->performDragStart();
        handle->performDragging (c.centre);
        const auto dragged = dragSetting (*handle);
        ASSERT_EQ (dragged.size(), c.dragged.size()) << c.name;
        for (size_t i = 0; i < dragged.size(); ++i)
            EXPECT_NEAR (dragged[i], c.dragged[i], std::abs (c.dragged[i]) * 1e-3 + 0.005) << c.name << " entry " << i;

        handle->performDragEnd();
        const auto released = dragSetting (*handle);
        ASSERT_EQ (released.size(), c.released.size()) << c.name;
        for (size_t i = 0; i < released.size(); ++i)
            EXPECT_NEAR (released[i], c.released[i], 1e-4) << c.name << " entry " << i;

        // Both gestures open before the first write and close after the last.
        const auto setting = std::to_string (handle->getDragSettingId());
        // One begin and one end for each control, and three writes to the drag setting over the
        // drag.
        EXPECT_EQ (log.count ("begin"), 2) << c.name;
        EXPECT_EQ (log.count ("end"), 2) << c.name;
        EXPECT_EQ (log.count ("set " + setting), 3) << c.name;
        // The gain gesture opens among the first two entries and closes last; the third-last entry
        // is the release's write to the drag setting, so that write comes before both gestures
        // close.
        EXPECT_LT (log.indexOf ("begin " + std::to_string (gainId)), 2) << c.name;
        EXPECT_EQ (log.entries.back(), "end " + std::to_string (gainId)) << c.name;
        EXPECT_EQ (log.entries[log.entries.size() - 3].rfind ("set " + setting, 0), 0u) << c.name;
    }
}

TEST_F (BandHandle, TheReleaseSnapsOnTheGridOfTheMoment)
{
    auto handle = make (Band::loCut);
    handle->performDragStart();
    handle->performDragging ({ columnOf (60.0), rowOf (-10.0) });
    // Quantizing is turned on between the drag and the release, so the snap must use the grid in
    // force at release: 6.88 goes to 6.8 here, where the finer grid gives 6.9.
    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, true);
    handle->performDragEnd();
    EXPECT_NEAR (dragSetting (*handle)[1], 6.8, 1e-6) << "6.88 lands on the nearest of the 17 positions";
}

TEST_F (BandHandle, FollowsItsCurveAndKeepsItsValueBoxInsideTheChart)
{
    struct Case
    {
        juce::Point<float> curve;
        juce::Rectangle<int> box;
    };
    // The box is centred on the handle, 400 - 42 = 358, and clamped to the chart's edges at 0 and
    // 715. Its bottom sits 13 px above the centre: 200 - 13 - 36 = 151. At 50 its top would be 1,
    // so it stays above; at 49 it would be 0, which counts as touching, so it moves below to 49 +
    // 13 = 62.
    const Case cases[] {
        { { 400.0f, 200.0f }, { 358, 151, 85, 36 } },
        { { 10.0f, 200.0f }, { 0, 151, 85, 36 } },
        { { 795.0f, 200.0f }, { 715, 151, 85, 36 } },
        { { 400.0f, 49.0f }, { 358, 62, 85, 36 } }, // touching the top: below the handle
        { { 400.0f, 50.0f }, { 358, 1, 85, 36 } },
    };

    auto handle = make (Band::loBoost);

    for (const auto& c : cases)
    {
        point = c.curve;
        handle->recallPositionForAllParams (60.0f, 5.0f, 0.0f);
        EXPECT_EQ (handle->getHandleBounds().getCentre(), c.curve);
        EXPECT_EQ (handle->getValueBox()->getBounds(), c.box) << c.curve.toString();
    }

    // While dragged, the curve's echoes move nothing but the last frequency.
    handle->isDragging = true;
    point = { 300.0f, 300.0f };
    handle->setHandleFreq (100.0f);
    handle->setHandleGain (2.0f);
    EXPECT_EQ (handle->getHandleFreq(), 60.0f);
    EXPECT_EQ (handle->getHandleGain(), 5.0f);
    // The 100 taken during the drag is already the last frequency, so setting it again after the
    // drag changes nothing.
    handle->isDragging = false;
    handle->setHandleFreq (100.0f);
    EXPECT_EQ (handle->getHandleFreq(), 60.0f) << "the same frequency again is no change";
    // A gain change alone moves the handle to the curve's current point.
    handle->setHandleGain (2.0f);
    EXPECT_EQ (handle->getHandleBounds().getCentre(), point);
}

TEST_F (BandHandle, AuditionStartsAfterTheDelayOnBothLinkedSidesAndStopsAtRelease)
{
    hub().setNonAutomatableParamValue (nullptr, auditingOption, true);
    auto handle = make (Band::hiCut, 1);
    HubLog log (hub(), {}, { filterAuditionLeft, filterAuditionRight });

    handle->performDragStart();
    // Audition waits for a delay, so a drag start only marks it pending and writes nothing.
    EXPECT_TRUE (handle->isAuditionPending());
    EXPECT_TRUE (log.entries.empty());

    ASSERT_TRUE (pumpUntil ([&] { return (int) hub().getNonAutomatableParamValue (filterAuditionLeft) == auditionHiCut; }));
    // Channel 1's handle writes its own side first, then the other side of the linked pair.
    EXPECT_EQ (log.entries, (std::vector<std::string> { "set 35 3", "set 34 3" })) << "own side first";

    // Release cancels the pending state and writes 0 to both sides.
    handle->performDragEnd();
    EXPECT_FALSE (handle->isAuditionPending());
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionLeft), 0);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionRight), 0);
}

TEST_F (BandHandle, WithoutAuditingTheReleaseStillClearsBothSides)
{
    // Unlinked and with auditing off, so nothing may be pending and a direct start writes nothing.
    hub().setParamValue (nullptr, channelLinked, 0.0f);
    auto handle = make (Band::loBoost);
    HubLog log (hub(), {}, { filterAuditionLeft, filterAuditionRight });

    handle->performDragStart();
    EXPECT_FALSE (handle->isAuditionPending());
    handle->startFilterAudition (auditionLowBand);
    EXPECT_TRUE (log.entries.empty());
    // Release still clears both sides, here channel 0's side first.
    handle->performDragEnd();
    EXPECT_EQ (log.entries, (std::vector<std::string> { "set 34 0", "set 35 0" }));
}

TEST_F (BandHandle, ADoubleClickOpensTheRowUnderIt)
{
    juce::Component chart;
    chart.setSize (chartWidth, chartHeight);
    auto handle = make (Band::hiBoost);
    chart.addChildComponent (handle->getValueBox());
    handle->getValueBox()->setSize (85, 54);
    point = { 400.0f, 300.0f };
    handle->recallPositionForAllParams (8000.0f, 5.0f, 0.0f);
    const auto box = handle->getValueBox()->getBounds();

    // A double click on the handle itself opens no row of the value box.
    handle->doubleClicked (mouseEventAt (chart, point));
    EXPECT_FALSE (handle->getValueBox()->isAnyRowBeingEdited()) << "on the handle itself";

    // The point lies at half the 54 px height of the box, which opens row 1 and leaves row 0
    // closed.
    handle->doubleClicked (mouseEventAt (chart, box.getPosition().toFloat() + juce::Point<float> (40.0f, 27.0f)));
    EXPECT_TRUE (handle->getValueBox()->getRow (1)->isBeingEdited());
    EXPECT_FALSE (handle->getValueBox()->getRow (0)->isBeingEdited());
    handle->getValueBox()->getRow (1)->hideEditor (true);
}

TEST_F (BandHandle, TheWheelStepsTheCurveOnTheCurrentGrid)
{
    // Quantizing is on while the handle is made and off before the wheel, so the step must use the
    // grid at the time of the event.
    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, true);
    juce::Component chart;
    auto handle = make (Band::hiBoost);
    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, false);
    HubLog log (hub(), { hiBoostCurveCh1 }, {});

    const auto t0 = juce::Time (1000);
    juce::MouseWheelDetails wheel { 0.0f, 1.0f, false, false, false };
    handle->wheelMoved (mouseEventAt (chart, {}, t0), wheel);
    EXPECT_FLOAT_EQ (hub().getParamValue (hiBoostCurveCh1), 1.5f) << "the fine grid, not the 17 positions";
    EXPECT_EQ (log.entries, (std::vector<std::string> { "begin 8", "value 8 1.5", "end 8" }));

    // A second event with the same time is taken as the same event and ignored.
    handle->wheelMoved (mouseEventAt (chart, {}, t0), wheel);
    EXPECT_FLOAT_EQ (hub().getParamValue (hiBoostCurveCh1), 1.5f) << "the same event twice";

    juce::MouseWheelDetails still { 0.0f, 0.0f, false, false, false };
    // A zero delta changes nothing; the reversed 0.2 delta moves the value down to 1.2.
    handle->wheelMoved (mouseEventAt (chart, {}, juce::Time (2000)), still);
    juce::MouseWheelDetails reversed { 0.0f, 0.2f, true, false, false };
    handle->wheelMoved (mouseEventAt (chart, {}, juce::Time (3000)), reversed);
    EXPECT_FLOAT_EQ (hub().getParamValue (hiBoostCurveCh1), 1.2f);

    // At the top a step still moves by an interval and is clamped back.
    hub().setParamValue (nullptr, hiBoostCurveCh1, 10.0f);
    // Stepping up from 10 is clamped back to 10.
    handle->wheelMoved (mouseEventAt (chart, {}, juce::Time (4000)), wheel);
    EXPECT_FLOAT_EQ (hub().getParamValue (hiBoostCurveCh1), 10.0f);
}

TEST_F (BandHandle, ASmallWheelStepOnTheDetentsReachesTheNextDetent)
{
    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, true);
    juce::Component chart;
    auto handle = make (Band::hiBoost);
    hub().setParamValue (nullptr, hiBoostCurveCh1, 5.0f);

    // On the detents a small step still reaches the next detent, 5.0 to 5.6; two small steps down
    // go 5.6 to 5.0 to 4.4.
    handle->wheelMoved (mouseEventAt (chart, {}, juce::Time (1000)), { 0.0f, 0.1f, false, false, false });
    EXPECT_FLOAT_EQ (hub().getParamValue (hiBoostCurveCh1), 5.6f);

    handle->wheelMoved (mouseEventAt (chart, {}, juce::Time (2000)), { 0.0f, -0.1f, false, false, false });
    handle->wheelMoved (mouseEventAt (chart, {}, juce::Time (3000)), { 0.0f, -0.1f, false, false, false });
    EXPECT_FLOAT_EQ (hub().getParamValue (hiBoostCurveCh1), 4.4f);
}

TEST_F (BandHandle, PaintsItsKnobOnADarkDiscAndRingsWhileDragged)
{
    auto handle = make (Band::loBoost);
    handle->updateListeners (true);
    // The centre at 20,20 puts the 16 px handle in the middle of the 40 px image.
    point = { 20.0f, 20.0f };
    handle->recallPositionForAllParams (60.0f, 0.0f, 0.0f);
    hub().setNonAutomatableParamValue (nullptr, mouseOverEditor, true);
    // Dragging this band turns the ring on.
    hub().setNonAutomatableParamValue (nullptr, mouseDragFilter, (int) leftLoBoost);
    handle->setHandleEngaged (true);
    handle->onAnimationEnd();

    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        handle->paintHandle2 (g);
    }

    const auto centre = image.getPixelAt (20, 20);
    EXPECT_EQ (centre.getAlpha(), 255);
    EXPECT_GT (centre.getRed(), 200) << "the band's orange";
    EXPECT_LT (centre.getBlue(), 60);
    // 28 is 8 px from the centre, the edge of the 16 px handle, where the ring is drawn; the
    // corner at 2,2 is outside everything painted.
    EXPECT_GT (image.getPixelAt (28, 20).getBrightness(), 0.8f) << "the white ring at the side";
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
    handle->updateListeners (false);
}
