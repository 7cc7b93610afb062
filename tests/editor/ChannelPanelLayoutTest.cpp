/*
 * Checks the MainView channel panel: where its parts land at the 2664 by 394 design size, which
 * channel's parameter ids and texts each knob and switch carries, that knob modifiers reach every
 * knob, the font and colour of the name and version labels, and that the overlay sits on top
 * without taking presses. Each test builds its own MainView from the fixture's hub() and the
 * shared look. Tests that check positions or hits set the panel's bounds first.
 */
#include <support/InstanceFixture.h>

#include <gui/editor/MainView.h>
#include <gui/widgets/GuiTheme.h>

namespace
{
class ChannelPanelLayout : public tessel::test::InstanceFixture
{
protected:
    // One look-and-feel per test, handed to every panel it builds; later checks compare knob and
    // switch look-and-feel pointers against its address.
    Tessel_LAF look;
};

TEST_F (ChannelPanelLayout, PartsAtTheDesignSize)
{
    MainView panel (hub(), look, ParamData::channel2);
    // The y offset of 50 does not appear in the expected rectangles, because getBounds is relative
    // to the panel's parent and the parts are children of the panel.
    panel.setBounds (0, 50, 2664, 394);

    struct Case
    {
        const char* name;
        // A reference into the panel, so the case table is only valid while the panel lives.
        const juce::Component& part;
        juce::Rectangle<int> expected;
    };
    const Case cases[] {
        { "name label", panel.getNameLabel(), { 108, 206, 656, 164 } },
        { "version label", panel.getVersionLabel(), { 692, 314, 100, 50 } },
        { "overlay", panel.overlay, { 0, 0, 2664, 394 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.part.getBounds(), c.expected) << c.name;

    // The logo is as wide as its place and as high as its shape needs.
    const auto logo = panel.getLogo().getBounds();
    // Setting the height to 0 compares only x, y and width, leaving the height to the shape check
    // below.
    EXPECT_EQ (logo.withHeight (0), juce::Rectangle<int> (142, 52, 364, 0));
    const auto shape = panel.getLogo().getLogoPath().getBounds();
    // The height is the place's width scaled by the path's aspect ratio and rounded up; a path
    // twice as wide as high gives ceil (364 * 0.5) = 182.
    EXPECT_EQ (logo.getHeight(), (int) std::ceil (364.0f * shape.getHeight() / shape.getWidth()));
}

TEST_F (ChannelPanelLayout, ControlsAndMetersAtTheDesignSize)
{
    MainView panel (hub(), look, ParamData::channel2);
    panel.setBounds (0, 50, 2664, 394);

    using Bounds = juce::Rectangle<int>;
    // One entry per Knob value in enum order, since the loop casts the index to the enum; every
    // knob is a 234 square on the row at y 17.
    const Bounds knobs[] {
        { 724, 17, 234, 234 },
        { 1024, 17, 234, 234 },
        { 1364, 17, 234, 234 },
        { 1664, 17, 234, 234 },
        { 1964, 17, 234, 234 },
        { 2304, 17, 234, 234 },
    };
    for (int i = 0; i < MainView::numKnobs; ++i)
        EXPECT_EQ (panel.getKnob ((MainView::Knob) i).getBounds(), knobs[i]) << "knob " << i;

    // One entry per Switch value in enum order. All sit at y 266 and are 75 high; only x and width
    // differ.
    const Bounds switches[] { { 2404, 266, 40, 75 }, { 908, 266, 171, 75 }, { 1412, 266, 441, 75 }, { 2018, 266, 126, 75 } };
    for (int i = 0; i < MainView::numSwitches; ++i)
        EXPECT_EQ (panel.getSwitch ((MainView::Switch) i).getBounds(), switches[i]) << "switch " << i;

    EXPECT_EQ (panel.getMeter (Tessel_LevelMeter::input).getBounds(), Bounds (20, 20, 70, 354));
    // The meters are 70 wide with 20 to each side: 2664 - 20 - 70 = 2574.
    EXPECT_EQ (panel.getMeter (Tessel_LevelMeter::output).getBounds(), Bounds (2574, 20, 70, 354));
}

TEST_F (ChannelPanelLayout, ControlsCarryTheirChannelsParametersAndTexts)
{
    using namespace ParamData;
    struct KnobCase
    {
        MainView::Knob knob;
        // The id on channel 1; a panel's expected id is this plus its channel value.
        int channel1Id;
        juce::StringArray title;
        juce::uint32 outline; // 0: left at the look's colour
    };
    const KnobCase knobs[] {
        { MainView::loBoostKnob, loBoostCh1, { "LO", "BOOST" }, 0xD9FFCA3A },
        { MainView::loCutKnob, loCutCh1, { "LO", "CUT" }, 0xD98AC926 },
        { MainView::hiBoostCurveKnob, hiBoostCurveCh1, { "HI", "BOOST", "CURVE" }, 0xD91982C4 },
        { MainView::hiBoostKnob, hiBoostCh1, { "HI", "BOOST" }, 0xD91982C4 },
        { MainView::hiCutKnob, hiCutCh1, { "HI", "CUT" }, 0xD96A4C93 },
        { MainView::gainKnob, gainCh1, { "OUT", "GAIN" }, 0 },
    };

    struct SwitchCase
    {
        MainView::Switch sw;
        int channel1Id;
        const char* title;
        juce::StringArray positions;
    };
    const SwitchCase switches[] {
        { MainView::engageSwitch, engageCh1, "ENGAGE", {} },
        { MainView::loHzSwitch, loHzCh1, "Hz", { "20", "30", "60", "100" } },
        { MainView::hiBoostKHzSwitch, hiBoostKHzCh1, "KHz", { "3", "4", "5", "6", "8", "10", "12", "16", "20", "28" } },
        { MainView::hiCutKHzSwitch, hiCutKHzCh1, "KHz", { "5", "10", "20" } },
    };

    // The same tables are checked on both channels, so only the id offset may differ between them.
    for (auto channel : { channel1, channel2 })
    {
        MainView panel (hub(), look, channel);

        for (const auto& c : knobs)
        {
            auto& knob = panel.getKnob (c.knob);
            // The title lines are joined with spaces so a failure names the knob, e.g. "HI BOOST
            // CURVE".
            EXPECT_EQ (knob.paramId, c.channel1Id + channel) << c.title.joinIntoString (" ");
            EXPECT_EQ (knob.label.lines, c.title);
            // Every knob must draw with the look handed to the panel, not with a default look.
            EXPECT_EQ (&knob.getLookAndFeel(), &look);
            // Title and value box belong to the panel, the box hidden.
            EXPECT_EQ (knob.label.getParentComponent(), &panel);
            EXPECT_EQ (knob.valueBox.getParentComponent(), &panel);
            EXPECT_FALSE (knob.valueBox.isVisible());

            // A zero outline skips the check, so the gain knob keeps whatever outline the look
            // gives it.
            if (c.outline != 0)
            {
                EXPECT_EQ (knob.valueBox.findColour (juce::Label::outlineColourId), juce::Colour (c.outline));
            }
        }

        for (const auto& c : switches)
        {
            auto& sw = panel.getSwitch (c.sw);
            EXPECT_EQ (sw.paramId, c.channel1Id + channel) << c.title;
            EXPECT_EQ (sw.buttonLabel.getText(), c.title);
            EXPECT_EQ (sw.buttonLabel.getParentComponent(), &panel);
            EXPECT_EQ (&sw.getLookAndFeel(), &look);

            // Diode texts are gathered in order and compared as a whole; the engage switch expects
            // none.
            juce::StringArray shown;
            for (auto* label : sw.diodeLabels)
            {
                shown.add (label->getText());
                EXPECT_EQ (label->getParentComponent(), &panel);
            }
            EXPECT_EQ (shown, c.positions) << c.title;
        }
    }
}

TEST_F (ChannelPanelLayout, KnobModifiersReachEveryKnob)
{
    MainView panel (hub(), look, ParamData::channel1);
    // The first modifier becomes the default-click modifier and the second the fine-drag modifier
    // on each knob.
    panel.setKnobModifiers ({ juce::ModifierKeys::altModifier, juce::ModifierKeys::commandModifier });

    for (int i = 0; i < MainView::numKnobs; ++i)
    {
        const auto& knob = panel.getKnob ((MainView::Knob) i);
        EXPECT_EQ (knob.defaultClickModifiers, juce::ModifierKeys::altModifier) << i;
        EXPECT_EQ (knob.fineDragModifiers, juce::ModifierKeys::commandModifier) << i;
    }
}

TEST_F (ChannelPanelLayout, NameAndVersionInRussoOne)
{
    MainView panel (hub(), look, ParamData::channel1);
    panel.setBounds (0, 0, 2664, 394);

    const auto& name = panel.getNameLabel();
    const auto& version = panel.getVersionLabel();
    EXPECT_EQ (name.getText(), "Tessel");
    EXPECT_EQ (version.getText(), "v1.0.0");

    for (const auto* label : { &name, &version })
    {
        // Fonts are compared by typeface name, since font sizes differ between the two labels.
        EXPECT_EQ (label->getFont().getTypefaceName(), GuiTheme::russoOneFont().getTypefaceName());
        EXPECT_EQ (label->findColour (juce::Label::textColourId), GuiTheme::logoColour);
        EXPECT_FALSE (label->isEditable());
    }

    // Floating-point compare, because a font height is a float.
    EXPECT_FLOAT_EQ (name.getFont().getHeight(), 147.6f);
    EXPECT_FLOAT_EQ (version.getFont().getHeight(), 25.0f);
    EXPECT_EQ (name.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (version.getJustificationType(), juce::Justification::centredRight);
}

TEST_F (ChannelPanelLayout, OverlayGreysAndLetsPressesThrough)
{
    MainView panel (hub(), look, ParamData::channel1);
    // Half the design size, which shows the hit test holds away from the design size too.
    panel.setBounds (0, 0, 1332, 197);
    // getComponentAt finds nothing in a component that is not visible, so the panel is shown
    // first.
    panel.setVisible (true);
    panel.overlay.setVisible (true);

    // Both start true so the check only passes if getInterceptsMouseClicks overwrites them with
    // false.
    bool self = true, children = true;
    panel.overlay.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
    EXPECT_TRUE (panel.overlay.isAlwaysOnTop());
    // Above the knobs, right of the logo: the panel's own background.
    EXPECT_EQ (panel.getComponentAt (300, 3), &panel);
    // An opaque panel paints its whole area, so nothing behind it needs repainting.
    EXPECT_TRUE (panel.isOpaque());
}
} // namespace
