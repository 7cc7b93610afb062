#pragma once

namespace juce
{
// A snapshot that stands in for a component while it moves: it takes the
// component's place (just behind it, in the same parent, or on the
// desktop for a top-level component), hides the component, and on
// destruction shows the component again.
class ZrProxyComponent : public Component
{
public:
    explicit ZrProxyComponent (Component& source);
    ~ZrProxyComponent() override;

    void paint (Graphics& g) override;
    std::unique_ptr<AccessibilityHandler> createAccessibilityHandler() override;

private:
    // Weak, so a source deleted before its proxy is not touched again.
    WeakReference<Component> sourceComponent;
    WeakReference<Component> sourceParent;
    Image image;

    JUCE_DECLARE_NON_COPYABLE (ZrProxyComponent)
};
} // namespace juce
