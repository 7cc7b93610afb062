// The diode switch against a real hub: selecting a position, the bool form's
// flips, hover and press settings, following the hub and the layout.
#include <gui/GuiFixture.h>
#include <support/HubRecorder.h>

#include <gui/widgets/Tessel_Button.h>
#include <gui/widgets/SwitchPositions.h>
#include <gui/widgets/Tessel_LAF.h>
#include <support/CaseNames.h>

namespace
{
using namespace ParamData;
using tessel::test::HubRecorder;
using tessel::test::SyntheticMouse;
using Rec = HubRecorder;


// Each test starts unlinked, so a switch writes only its own parameter unless a case writes
// channelLinked again.
class SwitchFixture : public tessel::test::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        hub().setParamValue (nullptr, channelLinked, 0.0f);
    }

    // The height is always 75, which the layout test's design-unit numbers depend on; the switch
    // keeps a pointer to the fixture's look, which outlives every switch made here.
    std::unique_ptr<Tessel_Button> makeSwitch (int id, size_t toggles, size_t diodes, int width)
    {
        auto sw = std::make_unique<Tessel_Button> (hub(), id, toggles, diodes);
        sw->setLookAndFeel (&look);
        sw->setBounds (0, 0, width, 75);
        return sw;
    }

    // (1, 1) lies inside any diode or label the click is aimed at, so one helper serves both
    // targets.
    static void click (juce::Component& c)
    {
        SyntheticMouse (c).press ({ 1.0f, 1.0f });
    }

    // Bounds are in the parent's space, so comparing the centres of two children of one switch
    // compares their positions.
    static juce::Point<int> centre (const juce::Component& c) { return c.getBounds().getCentre(); }

    Tessel_LAF look;
};

// position is the index of the diode clicked, and value is what that position must write, e.g.
// position 2 of loHzCh1 writes 60.
struct SelectCase
{
    int id;
    size_t toggles;
    size_t diodes;
    int width;
    int position;
    float value;
};

class SwitchSelect : public SwitchFixture, public ::testing::WithParamInterface<SelectCase>
{};

TEST_P (SwitchSelect, ADiodeOrItsLabelWritesItsPositionInOneGesture)
{
    const auto c = GetParam();
    auto sw = makeSwitch (c.id, c.toggles, c.diodes, c.width);
    juce::StringArray texts;
    for (size_t i = 0; i < c.diodes; ++i)
        texts.add (juce::String ((int) i));
    // The labels get text and are laid out again before the loop, so each label has bounds and can
    // be clicked like its diode.
    sw->setDiodeLabelsText (texts);
    sw->resized();

    for (auto* target : { (juce::Component*) sw->darkDiodes[c.position], (juce::Component*) sw->diodeLabels[c.position] })
    {
        // The parameter is first moved to another position (1 when the target is 0, else 0), so
        // the click always changes the value; the recorder is created after this, so the reset
        // never shows up among its events.
        hub().setParamValue (nullptr, c.id, SwitchPositions::valueAt (c.id, c.position == 0 ? 1 : 0));
        Rec rec (hub(), { c.id });
        click (*target);

        // One click yields exactly begins, value, ends: the position is written once, inside a
        // gesture of its own.
        EXPECT_EQ (rec.events, (std::vector<Rec::Event> { { Rec::begins, c.id, 0.0f }, { Rec::value, c.id, c.value }, { Rec::ends, c.id, 0.0f } }));
        EXPECT_EQ (centre (sw->lightDiode), centre (*sw->darkDiodes[c.position]));
    }
}

INSTANTIATE_TEST_SUITE_P (Table, SwitchSelect, ::testing::Values (SelectCase { loHzCh1, 2, 4, 100, 2, 60.0f }, SelectCase { loHzCh2, 2, 4, 100, 3, 100.0f }, SelectCase { hiBoostKHzCh1, 2, 10, 250, 4, 8000.0f }, SelectCase { hiBoostKHzCh2, 2, 10, 250, 9, 28000.0f }, SelectCase { hiCutKHzCh1, 1, 3, 80, 1, 10000.0f }, SelectCase { hiCutKHzCh2, 1, 3, 80, 0, 5000.0f }),
                          [] (const auto& info) { return tessel::test::caseParam (info.param.id) + "_position" + std::to_string (info.param.position); });

// The two-argument constructor makes the bool form, with one dark diode and the lamp shown only
// while the value is nonzero.
TEST_F (SwitchFixture, BoolFormDiodeFlipsInsideAGestureAndHidesTheLampAtZero)
{
    Tessel_Button engage (hub(), engageCh2);
    engage.setLookAndFeel (&look);
    engage.setBounds (0, 0, 40, 75);
    EXPECT_TRUE (engage.lightDiode.isVisible()); // ENGAGE starts on

    Rec rec (hub(), { engageCh2 });
    click (*engage.darkDiodes[0]);
    EXPECT_EQ (rec.events, (std::vector<Rec::Event> { { Rec::begins, engageCh2, 0.0f }, { Rec::value, engageCh2, 0.0f }, { Rec::ends, engageCh2, 0.0f } }));
    EXPECT_FALSE (engage.lightDiode.isVisible());

    rec.events.clear();
    // The lamp follows a write from outside, and the recorder sees only that write, so the switch
    // does not answer it with a write of its own.
    hub().setParamValue (nullptr, engageCh2, 1.0f); // the host turns it on again
    EXPECT_TRUE (engage.lightDiode.isVisible());
    EXPECT_EQ (rec.events.size(), 1u); // nothing written back
    engage.setLookAndFeel (nullptr);
}

TEST_F (SwitchFixture, HoverAndPressPublishTheBandOfTheControl)
{
    struct Case
    {
        int id;
        bool linked;
        int mask;
    };
    // The masks are taken as they stand; for loHzCh2 the linked row expects a different mask from
    // the unlinked one.
    for (auto c : { Case { loHzCh2, false, 768 }, Case { loHzCh2, true, 780 }, Case { hiBoostKHzCh1, false, 16 },
                    Case { hiCutKHzCh2, true, 2080 }, Case { engageCh1, true, 16384 } })
    {
        hub().setParamValue (nullptr, channelLinked, c.linked ? 1.0f : 0.0f);
        auto sw = makeSwitch (c.id, 1, 3, 80);
        SyntheticMouse mouse (*sw);
        const juce::Point<float> inside { 10.0f, 10.0f }, outside { -5.0f, 10.0f };

        // Entering writes the band mask to mouseOverFilter and the control's id to
        // automatableParamId.
        mouse.enter (inside);
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseOverFilter), c.mask) << c.id;
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (automatableParamId), c.id);

        // Onto one of its own parts: the band stays lit.
        mouse.exit (inside);
        // Leaving for a point that is still inside counts as moving onto one of the switch's own
        // parts, so the hover mask is kept.
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseOverFilter), c.mask) << c.id;

        mouse.press (inside);
        mouse.exit (outside);
        // After a press, leaving for a point outside clears the hover mask to noFilterHandle and
        // automatableParamId to -1, while mouseDragFilter keeps the mask.
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseOverFilter), (int) noFilterHandle) << c.id;
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (mouseDragFilter), c.mask) << c.id; // kept after the press
        EXPECT_EQ ((int) hub().getNonAutomatableParamValue (automatableParamId), -1);
    }
}

TEST_F (SwitchFixture, LayoutPlacesDiodesLabelsAndButtonsInDesignUnits)
{
    auto sw = makeSwitch (loHzCh1, 2, 4, 120);
    sw->setDiodeLabelsText ({ "20", "30", "60", "100" });
    sw->setTopLeftPosition (10, 20);
    sw->resized();

    // 75 high: s = 2; diodes 30 wide, 41 apart from x0 = 17 + 8.
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (sw->darkDiodes[k]->getWidth(), 30);
        EXPECT_EQ (centre (*sw->darkDiodes[k]), juce::Point<int> (25 + 41 * k, 15)) << k;
        // Label centres include the switch's own top-left (10, 20), so the labels are placed in
        // the parent's space, 26 units above their diodes.
        EXPECT_EQ (sw->diodeLabels[k]->getBounds().getCentre(), juce::Point<int> (10 + 25 + 41 * k, 20 + 15 - 26)) << k;
    }

    EXPECT_EQ (sw->toggleButtons[0]->getBounds(), juce::Rectangle<int> (8, 37, 39, 39));
    // The button label is centred on the 120-wide switch (x 10 + 60) and sits below its 75-unit
    // bottom edge.
    EXPECT_EQ (sw->buttonLabel.getBounds().getCentre(), juce::Point<int> (10 + 60, 20 + 75 + 3 + 11));
    EXPECT_EQ (centre (sw->lightDiode), centre (*sw->darkDiodes[0])); // LO Hz starts at 20 Hz
}
} // namespace
