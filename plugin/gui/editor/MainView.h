#pragma once

#include "ZrLogoComponent.h"

// One channel's panel: the unit's ten controls and its two level meters on
// the slate texture, with the maker's logo, the product name and version, and
// a translucent cover that greys the panel while the other channel is the
// one being edited. It is laid out in a design space 2664 units wide.
class MainView : public juce::Component
{
public:
    // Dims the panel; clicks pass through it to the panel and its controls.
    class OverlayComp : public juce::Component
    {
    public:
        OverlayComp();
        ~OverlayComp() override;
        void mouseDown (const juce::MouseEvent&) override {}
        void paint (juce::Graphics& g) override;
    };

    MainView (juce::ZrParamsManager& params, ParamData::ChannelId channel);
    ~MainView() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

    ParamData::ChannelId getChannel() const noexcept { return channel; }
    const juce::Image& getBackgroundImage() const noexcept { return backgroundImage; }
    const ZrLogoComponent& getLogo() const noexcept { return logo; }
    const juce::Label& getNameLabel() const noexcept { return nameLabel; }
    const juce::Label& getVersionLabel() const noexcept { return versionLabel; }

private:
    juce::ZrParamsManager& params;
    const ParamData::ChannelId channel;
    juce::Image backgroundImage;
    ZrLogoComponent logo;
    juce::Label nameLabel;
    juce::Label versionLabel;

public:
    OverlayComp overlay;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainView)
};
