namespace juce
{
ZrProxyComponent::ZrProxyComponent (Component& source)
    : sourceComponent (&source), sourceParent (source.getParentComponent())
{
    setWantsKeyboardFocus (false);
    setBounds (source.getBounds());
    setTransform (source.getTransform());
    setAlpha (source.getAlpha());
    setInterceptsMouseClicks (false, false);

    if (auto* parent = source.getParentComponent())
    {
        setVisible (true);
        parent->addChildComponent (this);
    }
    else if (source.isOnDesktop() && source.getPeer() != nullptr)
    {
        addToDesktop (source.getPeer()->getStyleFlags() | ComponentPeer::windowIgnoresKeyPresses);
    }

    float scale = 1.0f;

    // The snapshot is taken at the display scale times the component's scale factor; 2 × 1 gives a
    // 200-pixel image for a 100-pixel-wide component.
    if (auto* display = Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
        scale = (float) display->scale;

    scale *= Component::getApproximateScaleFactorForComponent (&source);
    image = source.createComponentSnapshot (source.getLocalBounds(), false, scale);

    if (source.isVisible())
    {
        setVisible (true);
        toBehind (&source);
        source.setVisible (false);
    }
}

ZrProxyComponent::~ZrProxyComponent()
{
    if (isVisible())
    {
        setVisible (false);

        if (auto* parent = sourceParent.get())
            parent->removeChildComponent (this);
        else if (isOnDesktop())
            removeFromDesktop();

        if (auto* source = sourceComponent.get())
            source->setVisible (true);
    }
}

void ZrProxyComponent::paint (Graphics& g)
{
    g.setOpacity (1.0f);
    // Stretches that image back over the bounds: a 200-pixel image in a 100-pixel proxy draws at
    // 0.5. jmax keeps an empty image from dividing by zero.
    const auto sx = (float) getWidth() / (float) jmax (1, image.getWidth());
    const auto sy = (float) getHeight() / (float) jmax (1, image.getHeight());
    g.drawImageTransformed (image, AffineTransform::scale (sx, sy), false);
}

std::unique_ptr<AccessibilityHandler> ZrProxyComponent::createAccessibilityHandler()
{
    return std::make_unique<AccessibilityHandler> (*this, AccessibilityRole::ignored);
}
} // namespace juce
