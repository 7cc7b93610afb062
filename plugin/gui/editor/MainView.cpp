#include "MainView.h"

#include "ChannelPanelPress.h"
#include "ChannelPanelTexture.h"
#include "../widgets/GuiTheme.h"

namespace
{
const juce::Colour transparent { 0x00000000 };
const juce::Colour overlayColour { 0x66000000 };

// The layout's reference width: one unit is panel width / 1332 pixels.
constexpr float referenceWidth = 1332.0f;

// Text height as a part of its label's height.
constexpr float nameHeightRatio = 0.45f;
constexpr float versionHeightRatio = 0.25f;
} // namespace

MainView::OverlayComp::OverlayComp()
{
    setInterceptsMouseClicks (false, false);
    setAlwaysOnTop (true);
}

MainView::OverlayComp::~OverlayComp() = default;

void MainView::OverlayComp::paint (juce::Graphics& g)
{
    g.fillAll (overlayColour);
}

MainView::MainView (juce::ZrParamsManager& paramsIn, ParamData::ChannelId channelIn)
    : params (paramsIn), channel (channelIn)
{
    nameLabel.setText ("Tessel", juce::dontSendNotification);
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

    logo.setLogoColour (GuiTheme::logoColour);

    addAndMakeVisible (logo);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (versionLabel);
    addChildComponent (overlay);

    setOpaque (true);
}

MainView::~MainView() = default;

void MainView::paint (juce::Graphics& g)
{
    if (! backgroundImage.isValid() || g.getClipBounds().isEmpty())
        return;

    // The texture has twice the panel's resolution.
    g.drawImageTransformed (backgroundImage, juce::AffineTransform::scale (0.5f));
}

void MainView::resized()
{
    if (! backgroundImage.isValid())
        backgroundImage = ChannelPanelTexture::getOrMake (getWidth(), getHeight());

    const auto s = (float) getWidth() / referenceWidth;
    const auto r = [s] (float v) { return juce::roundToInt (v * s); };

    const auto logoArea = juce::Rectangle<float> (0.0f, 0.0f, (float) r (182.0f), 10.0f * (float) r (182.0f));
    const auto logoHeight = (int) std::ceil (logo.getLogoPath().getBounds().transformedBy (ZrLogoComponent::fitInto (logo.getLogoPath(), logoArea)).getHeight());
    logo.setBounds (r (71.0f), r (26.0f), r (182.0f), logoHeight);

    nameLabel.setBounds (r (54.0f), r (103.0f), 4 * r (82.0f), r (82.0f));
    versionLabel.setBounds (r (346.0f), r (157.0f), r (50.0f), r (25.0f));

    // The label heights are scaled once more: the texts are drawn large.
    nameLabel.setFont (GuiTheme::russoOneFont().withHeight ((float) r (82.0f) * nameHeightRatio * s));
    versionLabel.setFont (GuiTheme::russoOneFont().withHeight ((float) r (25.0f) * versionHeightRatio * s));

    overlay.setBounds (getLocalBounds());
}

void MainView::mouseDown (const juce::MouseEvent&)
{
    ChannelPanelPress::apply (params, channel);
}
