#include "support/InstanceFixture.h"

#include <gui/editor/MainView.h>
#include <gui/widgets/GuiTheme.h>

namespace
{
using ChannelPanelLayout = tessel::test::InstanceFixture;

TEST_F (ChannelPanelLayout, PartsAtTheDesignSize)
{
    MainView panel (hub(), ParamData::channel2);
    panel.setBounds (0, 50, 2664, 394);

    struct Case
    {
        const char* name;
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
    EXPECT_EQ (logo.withHeight (0), juce::Rectangle<int> (142, 52, 364, 0));
    const auto shape = panel.getLogo().getLogoPath().getBounds();
    EXPECT_EQ (logo.getHeight(), (int) std::ceil (364.0f * shape.getHeight() / shape.getWidth()));
}

TEST_F (ChannelPanelLayout, NameAndVersionInRussoOne)
{
    MainView panel (hub(), ParamData::channel1);
    panel.setBounds (0, 0, 2664, 394);

    const auto& name = panel.getNameLabel();
    const auto& version = panel.getVersionLabel();
    EXPECT_EQ (name.getText(), "Tessel");
    EXPECT_EQ (version.getText(), "v1.0.0");

    for (const auto* label : { &name, &version })
    {
        EXPECT_EQ (label->getFont().getTypefaceName(), GuiTheme::russoOneFont().getTypefaceName());
        EXPECT_EQ (label->findColour (juce::Label::textColourId), GuiTheme::logoColour);
        EXPECT_FALSE (label->isEditable());
    }

    EXPECT_FLOAT_EQ (name.getFont().getHeight(), 147.6f);
    EXPECT_FLOAT_EQ (version.getFont().getHeight(), 25.0f);
    EXPECT_EQ (name.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (version.getJustificationType(), juce::Justification::centredRight);
}

TEST_F (ChannelPanelLayout, OverlayGreysAndLetsPressesThrough)
{
    MainView panel (hub(), ParamData::channel1);
    panel.setBounds (0, 0, 1332, 197);
    panel.setVisible (true);
    panel.overlay.setVisible (true);

    bool self = true, children = true;
    panel.overlay.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self || children);
    EXPECT_TRUE (panel.overlay.isAlwaysOnTop());
    EXPECT_EQ (panel.getComponentAt (1200, 20), &panel);
    EXPECT_TRUE (panel.isOpaque());
}
} // namespace
