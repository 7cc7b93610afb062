/*
 * Builds and lays out one channel's panel. Each switch and knob is bound to the parameter whose id
 * is its channel 1 id plus this panel's channel, then dressed from the switchInfo and knobInfo
 * tables, whose rows follow the Switch and Knob enums. resized scales every reference-width place
 * by the panel's width and rounds each value on its own. The controls' titles, position texts and
 * value boxes are made children of the panel rather than of the controls. A press on the panel
 * itself is handed to ChannelPanelPress with this panel's channel.
 */
#include "MainView.h"

#include "ChannelPanelPress.h"
#include "ChannelPanelTexture.h"
#include <gui/widgets/GuiTheme.h>

#include <optional>

namespace
{
// Used for the labels' background and outline, so only their text is drawn.
const juce::Colour transparent { 0x00000000 };
// Black at alpha 0x66, so the controls stay visible under the cover, only darker.
const juce::Colour overlayColour { 0x66000000 };

// The layout's reference width: one unit is panel width / 1332 pixels.
constexpr float referenceWidth = 1332.0f;

// Text height as a part of its label's height.
constexpr float nameHeightRatio = 0.45f;
// resized multiplies both ratios by the scale once more: at 2664 pixels wide the version text is
// r(25) = 50 × 0.25 × 2 = 25 pixels high.
constexpr float versionHeightRatio = 0.25f;

// Value boxes are outlined in their band's colour, slightly see-through.
constexpr juce::uint8 valueBoxOutlineAlpha = 0xD9;

// Places at the reference width: x, y, width, height.
struct Place
{
    // Each value is scaled and rounded separately in resized, so a right edge can land one pixel
    // from the rounded x + w.
    float x, y, w, h;
};

struct SwitchInfo
{
    // Used as the switch's buttonLabel text; the two kHz switches share the title "KHz".
    const char* title;
    // An empty list, as for ENGAGE, leaves the switch's diode labels as they are.
    juce::StringArray positions;
    Place place;
};

// In the order of MainView::Switch.
const SwitchInfo switchInfo[] {
    { "ENGAGE", {}, { 1202.0f, 133.0f, 20.0f, 37.5f } },
    { "Hz", { "20", "30", "60", "100" }, { 454.0f, 133.0f, 85.5f, 37.5f } },
    { "KHz", { "3", "4", "5", "6", "8", "10", "12", "16", "20", "28" }, { 706.0f, 133.0f, 220.5f, 37.5f } },
    { "KHz", { "5", "10", "20" }, { 1009.0f, 133.0f, 63.0f, 37.5f } },
};

struct KnobInfo
{
    int channel1Id;
    const char* title;
    // auditionNone adds no audition to the knob.
    ParamData::AuditionFilterId audition;
    // Empty leaves the value box outline untouched.
    std::optional<juce::Colour> band;
    // Only the left edge differs between knobs; every knob shares knobSize and the y computed from
    // controlsY and knobRise.
    float x;
};

// In the order of MainView::Knob. GAIN is titled by what it does to the
// output and has no band, so no outline.
const KnobInfo knobInfo[] {
    { ParamData::loBoostCh1, "LO BOOST", ParamData::auditionLowBand, GuiTheme::filterLoBColour, 362.0f },
    { ParamData::loCutCh1, "LO CUT", ParamData::auditionLowBand, GuiTheme::filterLoCColour, 512.0f },
    { ParamData::hiBoostCurveCh1, "HI BOOST CURVE", ParamData::auditionHiBoost, GuiTheme::filterHiBColour, 682.0f },
    { ParamData::hiBoostCh1, "HI BOOST", ParamData::auditionHiBoost, GuiTheme::filterHiBColour, 832.0f },
    { ParamData::hiCutCh1, "HI CUT", ParamData::auditionHiCut, GuiTheme::filterHicColour, 982.0f },
    { ParamData::gainCh1, "OUT GAIN", ParamData::auditionNone, std::nullopt, 1152.0f },
};

constexpr float knobSize = 117.0f;
constexpr float controlsY = 133.0f;
// resized places each knob's top at r(controlsY) − r(knobRise). At 2664 pixels wide that is 266 −
// 249 = 17 pixels.
constexpr float knobRise = 124.5f;
// The output meter ends at 1287 + 35 = 1322, the same 10 units from the right edge that the input
// meter keeps from the left.
constexpr Place inputMeterPlace { 10.0f, 10.0f, 35.0f, 177.0f };
constexpr Place outputMeterPlace { 1287.0f, 10.0f, 35.0f, 177.0f };
} // namespace

MainView::OverlayComp::OverlayComp()
{
    // With neither the cover nor its children taking clicks, a press over the dimmed panel still
    // reaches the controls and the panel's own mouseDown.
    setInterceptsMouseClicks (false, false);
    // Keeps the cover above the controls, even those added to the panel after it.
    setAlwaysOnTop (true);
}

MainView::OverlayComp::~OverlayComp() = default;

void MainView::OverlayComp::paint (juce::Graphics& g)
{
    // resized sizes the overlay to the panel's local bounds, so this covers the whole panel.
    g.fillAll (overlayColour);
}

MainView::MainView (TesselParamsManager& paramsIn, Tessel_LAF& lookAndFeelIn, ParamData::ChannelId channelIn)
    : params (paramsIn),
      channel (channelIn),
      lookAndFeel (lookAndFeelIn),
      inputMeter (paramsIn, Tessel_LevelMeter::input, channelIn),
      outputMeter (paramsIn, Tessel_LevelMeter::output, channelIn),
      engage (paramsIn, ParamData::engageCh1 + (int) channelIn),
      loHz (paramsIn, ParamData::loHzCh1 + (int) channelIn, 2, 4),
      hiBoostKHz (paramsIn, ParamData::hiBoostKHzCh1 + (int) channelIn, 2, 10),
      hiCutKHz (paramsIn, ParamData::hiCutKHzCh1 + (int) channelIn, 1, 3),
      loBoost (paramsIn, ParamData::loBoostCh1 + (int) channelIn),
      loCut (paramsIn, ParamData::loCutCh1 + (int) channelIn),
      hiBoostCurve (paramsIn, ParamData::hiBoostCurveCh1 + (int) channelIn),
      hiBoost (paramsIn, ParamData::hiBoostCh1 + (int) channelIn),
      hiCut (paramsIn, ParamData::hiCutCh1 + (int) channelIn),
      gain (paramsIn, ParamData::gainCh1 + (int) channelIn)
{
    nameLabel.setText ("Tessel", juce::dontSendNotification);
    // The version comes from the plugin's build macro, prefixed with "v".
    versionLabel.setText ("v" + juce::String (JucePlugin_VersionString), juce::dontSendNotification);

    for (auto* label : { &nameLabel, &versionLabel })
    {
        label->setColour (juce::Label::backgroundColourId, transparent);
        label->setColour (juce::Label::outlineColourId, transparent);
        label->setColour (juce::Label::textColourId, GuiTheme::logoColour);
        label->setEditable (false);
    }

    nameLabel.setJustificationType (juce::Justification::centred);
    versionLabel.setJustificationType (juce::Justification::centredRight);

    for (int i = 0; i < numSwitches; ++i)
    {
        // The index i matches switchInfo because the switches array, the Switch enum and the table
        // share one order.
        auto& sw = *switches[(size_t) i];
        sw.setLookAndFeel (&lookAndFeel);
        sw.buttonLabel.setText (switchInfo[i].title, juce::dontSendNotification);

        // Only switches with listed positions get diode label texts.
        if (! switchInfo[i].positions.isEmpty())
            sw.setDiodeLabelsText (switchInfo[i].positions);
    }

    for (int i = 0; i < numKnobs; ++i)
    {
        auto& knob = *knobs[(size_t) i];
        knob.setLookAndFeel (&lookAndFeel);
        knob.setName (knobInfo[i].title);

        if (knobInfo[i].audition != ParamData::auditionNone)
            knob.addAudition (knobInfo[i].audition);

        if (knobInfo[i].band)
            knob.valueBox.setColour (juce::Label::outlineColourId, knobInfo[i].band->withAlpha (valueBoxOutlineAlpha));
    }

    logo.setLogoColour (GuiTheme::logoColour);

    for (auto* sw : switches)
        addAndMakeVisible (sw);

    for (auto* knob : knobs)
        addAndMakeVisible (knob);

    // The titles and position texts sit beside their widgets, outside the
    // widgets' own bounds, so the panel holds them.
    for (auto* sw : switches)
    {
        addAndMakeVisible (sw->buttonLabel);

        for (auto* diodeLabel : sw->diodeLabels)
            addAndMakeVisible (diodeLabel);
    }

    for (auto* knob : knobs)
        addAndMakeVisible (knob->label);

    // Each knob shows its own box while it or its band is hovered.
    for (auto* knob : knobs)
        addChildComponent (knob->valueBox);

    addAndMakeVisible (logo);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (versionLabel);
    addAndMakeVisible (inputMeter);
    addAndMakeVisible (outputMeter);
    // The cover is added hidden and is shown from outside the panel.
    addChildComponent (overlay);

    // Opaque, so JUCE does not paint whatever lies behind the panel first.
    setOpaque (true);
}

MainView::~MainView()
{
    // The look and feel is only borrowed, so every control is detached from it before the panel
    // goes.
    for (auto* sw : switches)
        sw->setLookAndFeel (nullptr);

    for (auto* knob : knobs)
        knob->setLookAndFeel (nullptr);
}

void MainView::setKnobModifiers (KnobModifiers modifiers)
{
    for (auto* knob : knobs)
    {
        // All six knobs get the same pair of modifiers.
        knob->defaultClickModifiers = modifiers.reset;
        knob->fineDragModifiers = modifiers.fine;
    }
}

void MainView::paint (juce::Graphics& g)
{
    // Nothing is drawn before the first resize has fetched the texture, or when nothing needs
    // repainting.
    if (! backgroundImage.isValid() || g.getClipBounds().isEmpty())
        return;

    // The texture has twice the panel's resolution.
    g.drawImageTransformed (backgroundImage, juce::AffineTransform::scale (0.5f));
}

void MainView::resized()
{
    if (! backgroundImage.isValid())
        backgroundImage = ChannelPanelTexture::getOrMake (getWidth(), getHeight());

    // At 2664 pixels wide s = 2, so r(117) gives 234-pixel knobs.
    const auto s = (float) getWidth() / referenceWidth;
    const auto r = [s] (float v) { return juce::roundToInt (v * s); };
    const auto place = [&r] (juce::Component& part, Place p) { part.setBounds (r (p.x), r (p.y), r (p.w), r (p.h)); };

    place (inputMeter, inputMeterPlace);
    place (outputMeter, outputMeterPlace);

    // The area is as wide as the logo's slot and ten times as tall, so fitting the path into it is
    // bound by the width alone.
    const auto logoArea = juce::Rectangle<float> (0.0f, 0.0f, (float) r (182.0f), 10.0f * (float) r (182.0f));
    // The logo's height is the height of its path once fitted to that width, rounded up, so the
    // path's own aspect decides it.
    const auto logoHeight = (int) std::ceil (logo.getLogoPath().getBounds().transformedBy (ZrLogoComponent::fitInto (logo.getLogoPath(), logoArea)).getHeight());
    logo.setBounds (r (71.0f), r (26.0f), r (182.0f), logoHeight);

    // Four times as wide as it is high, wide enough for the centred product name.
    nameLabel.setBounds (r (54.0f), r (103.0f), 4 * r (82.0f), r (82.0f));
    versionLabel.setBounds (r (346.0f), r (157.0f), r (50.0f), r (25.0f));

    // The label heights are scaled once more: the texts are drawn large.
    nameLabel.setFont (GuiTheme::russoOneFont().withHeight ((float) r (82.0f) * nameHeightRatio * s));
    versionLabel.setFont (GuiTheme::russoOneFont().withHeight ((float) r (25.0f) * versionHeightRatio * s));

    // Both products are rounded before the difference, as the knobs' own
    // layout expects.
    const auto knobY = r (controlsY) - r (knobRise);

    for (int i = 0; i < numKnobs; ++i)
        knobs[(size_t) i]->setBounds (r (knobInfo[i].x), knobY, r (knobSize), r (knobSize));

    for (int i = 0; i < numSwitches; ++i)
        place (*switches[(size_t) i], switchInfo[i].place);

    overlay.setBounds (getLocalBounds());
}

void MainView::mouseDown (const juce::MouseEvent&)
{
    // Only presses that no control takes land here, and they act on this panel's channel.
    ChannelPanelPress::apply (params, channel);
}
