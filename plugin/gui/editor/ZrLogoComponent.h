#pragma once

#include <TesselModules.h>

// The maker's logo, a filled path fitted into the component, centred and
// keeping its proportions.
class ZrLogoComponent : public juce::Component
{
public:
    ZrLogoComponent();
    ~ZrLogoComponent() override;

    void setLogoColour (juce::Colour colour);
    const juce::Path& getLogoPath() const noexcept { return logo; }

    // The transform that fits the path's bounds into the area; the identity
    // when either has no area.
    static juce::AffineTransform fitInto (const juce::Path& path, juce::Rectangle<float> area);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Path logo;
    juce::Colour colour { 0x00000000 };
    juce::AffineTransform transform;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrLogoComponent)
};
