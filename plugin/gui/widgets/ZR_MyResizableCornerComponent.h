#pragma once

#include <TesselModules.h>
#include "GuiTheme.h"

#include <atomic>

// The limits of the grip's size mode; bounds go to the component's
// positioner when it has one.
class ZR_ComponentBoundsConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    void resizeStart() override {}
    void resizeEnd() override {}
    void applyBoundsToComponent (juce::Component&, juce::Rectangle<int> bounds) override;
};

// The triangular grip in the window's bottom-right corner. The window is
// drawn at a scale of its design size, so a horizontal drag writes SCALE
// FACTOR and the window follows it; command-click sets the scale back to 1.
// Shown only while the pointer is over the window. Message thread only.
class ZR_MyResizableCornerComponent : public juce::Component,
                                      public juce::ZrParamsManager::NonAutomatableParamListener
{
public:
    ZR_MyResizableCornerComponent (juce::Component* componentToResize, juce::ZrParamsManager& params);

    void setFixedAspectRatio (double widthOverHeight);
    void setSizeAndLimits (const int& width, const int& height, const int& minWidth, const int& minHeight,
                           const int& maxWidth, const int& maxHeight);

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void nonAutomatableParamValueChanged (int id, juce::var value) override;

    float getMinScale() const noexcept { return minScale; }
    float getMaxScale() const noexcept { return maxScale; }
    const ZR_ComponentBoundsConstrainer& getConstrainer() const noexcept { return constrainer; }

private:
    juce::WeakReference<juce::Component> component;
    ZR_ComponentBoundsConstrainer constrainer;
    int designWidth = 0;
    float minScale = 1.0f;
    float maxScale = 1.0f;
    juce::ZrParamsManager& params;
    juce::Rectangle<int> pressBounds;
    juce::Path cornerPath;
    std::atomic<bool> mouseOverEditor { false };
    bool ignoreDrag = false;
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { params };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZR_MyResizableCornerComponent)
};
