// The knob against a real hub: drags, the default-click, the wheel, typed
// values, hover and press settings and audition while held.
#include <gui/GuiFixture.h>
#include <support/HubRecorder.h>

#include <gui/widgets/Tessel_Encoder.h>
#include <gui/widgets/Tessel_LAF.h>
#include <support/CaseNames.h>

namespace
{
using namespace ParamData;
using tessel::test::HubRecorder;
using tessel::test::SettingRecorder;
using tessel::test::SyntheticMouse;
using Rec = HubRecorder;

// Flags are kept as ints so that cases can OR them together, as in command | shift, before turning
// them into ModifierKeys.
const auto shift = juce::ModifierKeys::shiftModifier;
const auto command = juce::ModifierKeys::commandModifier;
const auto left = juce::ModifierKeys::leftButtonModifier;

// A wheel event at a given time stamp (the knob ignores a repeated one).
juce::MouseEvent wheelEventAt (juce::Component& c, juce::Time time, int modifiers = 0)
{
    // The event and mouse-down times are both set to the given stamp; two calls with the same
    // stamp make the repeat the knob must ignore, and (58, 58) is the centre of the 117-wide knob.
    return { juce::Desktop::getInstance().getMainMouseSource(), { 58.0f, 58.0f }, juce::ModifierKeys (modifiers), juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &c, &c, time, { 58.0f, 58.0f }, time, 1, false };
}

// quantizeKnobs starts off, so drags and the wheel move continuously unless a test turns detents
// on.
class KnobFixture : public tessel::test::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, false);
    }

    std::unique_ptr<Tessel_Encoder> makeKnob (int id, float value)
    {
        // The value goes to the hub before the knob is made, so the knob starts from it without a
        // write of its own.
        hub().setParamValue (nullptr, id, value);
        auto knob = std::make_unique<Tessel_Encoder> (hub(), id);
        knob->setBounds (0, 0, 117, 117);
        return knob;
    }
};

// One press of a knob: its steps, then the release.
struct Step
{
    // A drag step moves the pointer to y; a modifiers step only calls modifierKeysChanged, which
    // is how shift is pressed or let go in the middle of a drag without moving.
    enum Kind
    {
        drag,
        modifiers
    } kind;
    float y;
    int mods;
    // The parameter value the hub must hold once this step is done, checked to within 1e-4.
    float expected;
};

struct DragCase
{
    const char* name;
    float start;
    int pressMods;
    std::vector<Step> steps;
    int id = loBoostCh1;
    // The defaults run a case on loBoostCh1 with quantising off; only the QuantisedGain rows
    // override them.
    bool quantized = false;
};

class KnobDrag : public KnobFixture, public ::testing::WithParamInterface<DragCase>
{};

TEST_P (KnobDrag, MovesTheValueInsideOneGesture)
{
    const auto& c = GetParam();
    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, c.quantized);
    auto knob = makeKnob (c.id, c.start);
    Rec rec (hub(), { c.id });

    SyntheticMouse mouse (*knob);
    const juce::Point<float> press { 58.0f, 200.0f };
    // The press is at y = 200 and each drag step sets an absolute y, so the distance moved is 200
    // - y: y = 150 is 50 pixels up.
    mouse.press (press, juce::ModifierKeys (c.pressMods | left));

    for (size_t i = 0; i < c.steps.size(); ++i)
    {
        const auto& s = c.steps[i];

        if (s.kind == Step::modifiers)
            knob->modifierKeysChanged (juce::ModifierKeys (s.mods));
        else
            mouse.drag ({ 58.0f, s.y }, juce::ModifierKeys (s.mods | left));

        EXPECT_NEAR (hub().getParamValue (c.id), s.expected, 1.0e-4f) << "step " << i;
    }

    mouse.release (press);

    // However many steps a case has, the whole press must form one gesture: a single begins first,
    // a single ends last and none in between.
    ASSERT_FALSE (rec.events.empty());
    EXPECT_EQ (rec.events.front().kind, Rec::begins);
    EXPECT_EQ (rec.events.back().kind, Rec::ends);
    const auto count = [&] (Rec::Kind kind) {
        return std::count_if (rec.events.begin(), rec.events.end(), [kind] (const auto& e) { return e.kind == kind; });
    };
    EXPECT_EQ (count (Rec::begins), 1);
    EXPECT_EQ (count (Rec::ends), 1);
}

using S = Step;


// On loBoostCh1 (0..10), 50 pixels is 1, so 250 pixels spans half the range, from 5 to 10. Shift
// makes 100 pixels worth 0.5 instead of 2. Past an end the anchor moves there: after clamping at
// 10, 50 pixels back down gives 9 rather than undoing the overshoot. Toggling shift re-anchors
// too: 6 plus 100 shifted pixels is 6.5, then 50 plain pixels give 7.5. Command alone sets the
// default 0 and ignores the rest of the press.
INSTANTIATE_TEST_SUITE_P (Table, KnobDrag, ::testing::Values (DragCase { "FiftyPixelsUpIsATenthOfTheRange", 5.0f, 0, { { S::drag, 150.0f, 0, 6.0f } } }, DragCase { "DownwardLowers", 5.0f, 0, { { S::drag, 225.0f, 0, 4.5f } } }, DragCase { "TwoHundredFiftyPixelsReachTheEnd", 5.0f, 0, { { S::drag, -50.0f, 0, 10.0f } } }, DragCase { "ShiftIsFourTimesSlower", 5.0f, shift, { { S::drag, 100.0f, shift, 5.5f } } }, DragCase { "PastTheEndReAnchorsThere", 5.0f, 0, { { S::drag, -100.0f, 0, 10.0f }, { S::drag, -50.0f, 0, 9.0f } } }, DragCase { "PastTheStartReAnchorsThere", 2.0f, 0, { { S::drag, 400.0f, 0, 0.0f }, { S::drag, 375.0f, 0, 0.5f } } }, DragCase { "ShiftToggledMidDragDoesNotJump", 5.0f, 0, { { S::drag, 150.0f, 0, 6.0f }, { S::modifiers, 0.0f, shift, 6.0f }, { S::drag, 50.0f, shift, 6.5f }, { S::modifiers, 0.0f, 0, 6.5f }, { S::drag, 0.0f, 0, 7.5f } } }, DragCase { "CommandClickSetsTheDefaultAndIgnoresTheDrag", 5.0f, command, { { S::drag, 100.0f, command, 0.0f }, { S::drag, 0.0f, 0, 0.0f } } }, DragCase { "CommandShiftIsAnOrdinaryPress", 5.0f, command | shift, { { S::drag, 150.0f, command | shift, 6.0f } } }),
                          tessel::test::byCaseName);

// The quantised GAIN range starts at 0 and ends at 10, but holds -8..+8 dB.
INSTANTIATE_TEST_SUITE_P (QuantisedGain, KnobDrag,
                          ::testing::Values (DragCase { "PastTheStartReAnchorsOnMinusEight", -6.0f, 0, { { S::drag, 400.0f, 0, -8.0f }, { S::drag, 375.0f, 0, -7.0f } }, gainCh1, true },
                                             DragCase { "PastTheEndReAnchorsOnPlusEight", 6.0f, 0, { { S::drag, 0.0f, 0, 8.0f }, { S::drag, 25.0f, 0, 7.0f } }, gainCh1, true }),
                          tessel::test::byCaseName);

TEST_F (KnobFixture, APressWithoutMovementChangesNothingButStillFormsAGesture)
{
    // The link is cleared so that any audition the press writes falls on this knob's channel only.
    hub().setParamValue (nullptr, channelLinked, 0.0f);
    auto knob = makeKnob (hiCutCh2, 5.1f);
    knob->addAudition (auditionHiCut);
    Rec rec (hub(), { hiCutCh2 });
    SettingRecorder settings;
    for (auto id : { (int) mouseDragFilter, (int) filterAuditionLeft, (int) filterAuditionRight })
        hub().addNonAutomatableParamListener (&settings, id, juce::ZrParamsManager::registerSilently);

    SyntheticMouse mouse (*knob);
    const juce::Point<float> at { 58.0f, 58.0f };
    mouse.press (at);
    // mouseDrag is called directly with a one-pixel move, under the drag threshold, so the value
    // must stay at 5.1.
    knob->mouseDrag (mouse.event ({ 58.0f, 57.0f }, juce::ModifierKeys (left), 1, false)); // under the drag threshold
    mouse.release (at);

    EXPECT_EQ (rec.events, (std::vector<Rec::Event> { { Rec::begins, hiCutCh2, 0.0f }, { Rec::ends, hiCutCh2, 0.0f } }));
    EXPECT_FLOAT_EQ (hub().getParamValue (hiCutCh2), 5.1f);
    EXPECT_TRUE (knob->valueBox.isVisible());
    // Without pumping, the audition never sounds; the release still writes 0 to both audition
    // settings, after the drag mask. The mask 2048 is taken as it stands.
    ASSERT_EQ (settings.events.size(), 3u);
    EXPECT_EQ (settings.events[0], std::make_pair ((int) mouseDragFilter, juce::var (2048)));
    EXPECT_EQ (settings.events[1], std::make_pair ((int) filterAuditionLeft, juce::var (0)));
    EXPECT_EQ (settings.events[2], std::make_pair ((int) filterAuditionRight, juce::var (0)));

    // settings is local while the hub outlives the test, so the listeners must be removed before
    // it goes.
    for (auto id : { (int) mouseDragFilter, (int) filterAuditionLeft, (int) filterAuditionRight })
        hub().removeNonAutomatableParamListener (&settings, id);
}

TEST_F (KnobFixture, WheelStepsInsideAGestureAndIgnoresRepeatsAndHeldButtons)
{
    auto knob = makeKnob (gainCh1, 0.0f);
    Rec rec (hub(), { gainCh1 });
    const auto t0 = juce::Time (1000);
    const auto notch = [] (float dy) { return juce::MouseWheelDetails { 0.0f, dy, false, false, false }; };

    knob->mouseWheelMove (wheelEventAt (*knob, t0), notch (0.195f));
    // Three quarters of 0.15 x 0.195 of the unquantised range, snapped to 0.1.
    EXPECT_NEAR (hub().getParamValue (gainCh1), 0.4f, 1.0e-4f);
    knob->mouseWheelMove (wheelEventAt (*knob, t0), notch (0.195f)); // same time stamp
    knob->mouseWheelMove (wheelEventAt (*knob, juce::Time (1001), left), notch (0.195f)); // button held
    knob->mouseWheelMove (wheelEventAt (*knob, juce::Time (1002)), notch (0.0f)); // no movement
    EXPECT_NEAR (hub().getParamValue (gainCh1), 0.4f, 1.0e-4f);
    // Three events are the begins, value and ends of the first notch alone: the repeated stamp,
    // the held button and the zero movement each add nothing.
    EXPECT_EQ (rec.events.size(), 3u);

    hub().setParamValue (nullptr, gainCh1, -8.0f);
    rec.events.clear();
    knob->mouseWheelMove (wheelEventAt (*knob, juce::Time (1003)), notch (-0.195f));
    // From the bottom, a downward notch writes no value but still opens and closes a gesture: two
    // events, begins then ends.
    EXPECT_FLOAT_EQ (hub().getParamValue (gainCh1), -8.0f); // snapped back into the range
    ASSERT_EQ (rec.events.size(), 2u);
    EXPECT_EQ (rec.events.front().kind, Rec::begins);
    EXPECT_EQ (rec.events.back().kind, Rec::ends);
}

// With detents on, one notch moves to the neighbouring detent whatever its exact size: loBoost 5
// goes to 5.6 or 4.4, and loCut already at 10 stays at 10.
TEST_F (KnobFixture, OneWheelNotchOnDetentsMovesToTheNextDetent)
{
    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, true);

    struct Case
    {
        int id;
        float start;
        float notch;
        float expected;
    };

    for (auto c : { Case { loBoostCh1, 5.0f, 0.195f, 5.6f }, Case { loBoostCh1, 5.0f, -0.195f, 4.4f },
                    Case { gainCh1, 0.0f, 0.195f, 1.0f }, Case { gainCh1, -7.0f, -0.195f, -8.0f },
                    Case { hiCutCh2, 5.1f, 0.195f, 5.9f }, Case { hiCutCh2, 5.1f, -0.195f, 4.4f },
                    Case { loCutCh1, 10.0f, 0.195f, 10.0f } })
    {
        SCOPED_TRACE (juce::String (c.id) + " from " + juce::String (c.start) + " by " + juce::String (c.notch));
        auto knob = makeKnob (c.id, c.start);
        knob->mouseWheelMove (wheelEventAt (*knob, juce::Time (1000)), { 0.0f, c.notch, false, false, false });
        EXPECT_NEAR (hub().getParamValue (c.id), c.expected, 1.0e-4f);
    }
}

TEST_F (KnobFixture, TypedValuesGoThroughTheParser)
{
    struct Case
    {
        const char* typed;
        float expected;
        const char* shown;
    };
    // The parser takes a comma as the decimal point, keeps 1.0 for "abc", clamps 12 to the top
    // value 10 and works out 7/2 as 3.5; the box shows one decimal place.
    for (auto c : { Case { "7,5", 7.5f, "7.5" }, Case { "abc", 1.0f, "1.0" }, Case { "12", 10.0f, "10.0" }, Case { "7/2", 3.5f, "3.5" } })
    {
        auto knob = makeKnob (loCutCh1, 1.0f);
        Rec rec (hub(), { loCutCh1 });
        knob->valueBox.setText (c.typed, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (hub().getParamValue (loCutCh1), c.expected) << c.typed;
        EXPECT_EQ (knob->valueBox.getText(), juce::String (c.shown)) << c.typed;

        // A typed change is a gesture of its own.
        if (! rec.events.empty())
        {
            EXPECT_EQ (rec.events.front().kind, Rec::begins) << c.typed;
            EXPECT_EQ (rec.events.back().kind, Rec::ends) << c.typed;
        }
    }
}

TEST_F (KnobFixture, FollowsTheHubWithoutWritingBack)
{
    auto knob = makeKnob (hiBoostCh1, 1.0f);
    Rec rec (hub(), { hiBoostCh1 });
    hub().setParamValue (nullptr, hiBoostCh1, 6.2f);
    EXPECT_NEAR (knob->getValue(), 6.2, 1.0e-5);
    EXPECT_EQ (knob->valueBox.getText(), juce::String ("6.2"));
    // The hub's own write is the only event: following the hub never writes back.
    EXPECT_EQ (rec.events.size(), 1u); // only the hub's own change

    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, true);
    EXPECT_NEAR (knob->getValue(), 6.2, 1.0e-5); // a quantised position
    hub().setParamValue (nullptr, hiBoostCh1, 6.0f);
    hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, true);
    // With detents on, the knob shows 6.0 at the detent 6.2 while the hub still holds 6.0, so
    // snapping for display writes nothing.
    EXPECT_NEAR (knob->getValue(), 6.2, 1.0e-5); // 6.0 snaps to 6.2
    EXPECT_FLOAT_EQ (hub().getParamValue (hiBoostCh1), 6.0f); // without a write
}

TEST_F (KnobFixture, HoverWritesHintBitsAndBandAndShowsTheLinkedBoxes)
{
    auto ch1 = makeKnob (loBoostCh1, 0.0f);
    auto ch2 = makeKnob (loBoostCh2, 0.0f);
    // The link is set after both knobs exist; hovering one still shows both boxes, so the knobs
    // read the link when hovered.
    hub().setParamValue (nullptr, channelLinked, 1.0f);
    SyntheticMouse mouse (*ch1);

    mouse.enter();
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (automatableParamId), loBoostCh1);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseOverParam), 12);
    // The values 12 and 260 are taken as they stand.
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseOverFilter), 260);
    EXPECT_TRUE (ch1->valueBox.isVisible());
    EXPECT_TRUE (ch2->valueBox.isVisible());

    mouse.exit();
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (automatableParamId), -1);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseOverParam), noParamMask);
    // Leaving resets all three settings to their empty values and hides both boxes again.
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseOverFilter), (int) noFilterHandle);
    EXPECT_FALSE (ch1->valueBox.isVisible());
    EXPECT_FALSE (ch2->valueBox.isVisible());
}

// band is the audition the knob is given; left and right are the values expected in the two
// audition settings while the press is held.
struct AuditionCase
{
    int id;
    int band;
    bool linked;
    bool option;
    int left;
    int right;
};

class KnobAudition : public KnobFixture, public ::testing::WithParamInterface<AuditionCase>
{};

TEST_P (KnobAudition, HeldPressIsHeardUntilRelease)
{
    const auto c = GetParam();
    auto knob = makeKnob (c.id, 0.0f);
    knob->addAudition (c.band);
    // The link and the option are written after the knob is made, so the audition reads them at
    // the press, not at construction.
    hub().setParamValue (nullptr, channelLinked, c.linked ? 1.0f : 0.0f);
    hub().setNonAutomatableParamValue (nullptr, auditingOption, c.option);

    SyntheticMouse mouse (*knob);
    const juce::Point<float> at { 58.0f, 58.0f };
    mouse.press (at);
    // The audition is written from the knob's timer after the press, so the test pumps messages
    // until that timer has stopped before reading the settings.
    ASSERT_TRUE (tessel::test::pumpUntil ([&] { return ! knob->getAudition()->isTimerRunning(); }));

    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionLeft), c.left);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionRight), c.right);

    mouse.release (at);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionLeft), 0);
    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (filterAuditionRight), 0);
}

// With auditingOption off nothing is written, even for a linked knob; linked rows write the band
// to both sides.
INSTANTIATE_TEST_SUITE_P (Table, KnobAudition, ::testing::Values (AuditionCase { loBoostCh1, auditionLowBand, false, true, 1, 0 }, AuditionCase { loCutCh2, auditionLowBand, false, true, 0, 1 }, AuditionCase { hiBoostCh1, auditionHiBoost, true, true, 2, 2 }, AuditionCase { hiCutCh2, auditionHiCut, true, true, 3, 3 }, AuditionCase { hiBoostCurveCh1, auditionHiBoost, true, false, 0, 0 }, AuditionCase { loBoostCh2, auditionLowBand, false, false, 0, 0 }),
                          [] (const auto& info) {
                              const auto& c = info.param;
                              return tessel::test::caseParam (c.id) + (c.linked ? "_linked" : "_unlinked") + (c.option ? "_auditionOn" : "_auditionOff");
                          });

TEST_F (KnobFixture, TitleRowsAndValueBoxFollowTheKnobWidth)
{
    struct Case
    {
        const char* title;
        int rows;
    };
    for (auto c : { Case { "HI BOOST CURVE", 3 }, Case { "LO BOOST", 2 }, Case { "GAIN", 1 }, Case { "A B C D", 1 }, Case { "", 1 } })
    {
        auto knob = makeKnob (hiBoostCurveCh1, 0.0f);
        knob->setName (c.title);
        knob->setBounds (100, 50, 234, 234);
        // At twice the base size the title wraps onto one row per 20 units; "A B C D" still fits
        // on one row, and an empty title takes one row too.
        EXPECT_EQ (knob->label.getHeight(), c.rows * 20) << c.title; // 9.9 x 2 rounds to 20
        EXPECT_EQ (knob->label.getX(), 100 - 79) << c.title; // 39.6 x 2
        // The box is 117 by 40, offset 58 to the right and ending 10 units below the knob's bottom
        // edge.
        EXPECT_EQ (knob->valueBox.getBounds(), juce::Rectangle<int> (100 + 58, 50 + 234 - 30, 117, 40)) << c.title;
    }
}

TEST_F (KnobFixture, OnlyTheDiscAnswersThePointer)
{
    auto knob = makeKnob (gainCh2, 0.0f);
    // Only the disc responds to the pointer: its centre and its top edge are hits, while the
    // corners of the square bounds are not.
    EXPECT_TRUE (knob->hitTest (58, 58));
    EXPECT_TRUE (knob->hitTest (58, 1));
    EXPECT_FALSE (knob->hitTest (2, 2));
    EXPECT_FALSE (knob->hitTest (116, 116));
}
} // namespace
