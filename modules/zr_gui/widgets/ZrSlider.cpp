/*
 * Makes a held reset modifier snap the slider to its double-click return value. Each mouse and
 * wheel handler arms a flag when the modifier is down. snapValue then swaps whatever value the
 * base slider proposes for that return value. mouseExit and mouseUp disarm the flag, and
 * modifierKeysChanged sets it straight from the keys.
 */
namespace juce
{
// Alt is the reset key when the plug-in is loaded as an Audio Unit, and Command for every other
// wrapper.
ZrSlider::ZrSlider()
    : resetModifiers (PluginHostType::getPluginLoadedAs() == AudioProcessor::wrapperType_AudioUnit
                          ? ModifierKeys::altModifier
                          : ModifierKeys::commandModifier)
{
}

void ZrSlider::armReset (const ModifierKeys& mods) noexcept
{
    if (! resetArmed)
        resetArmed = (mods.getRawFlags() & resetModifiers) != 0;
}

void ZrSlider::mouseEnter (const MouseEvent& e)
{
    armReset (e.mods);
    Zr_ComponentWithHint<Slider>::mouseEnter (e);
}

void ZrSlider::mouseExit (const MouseEvent& e)
{
    resetArmed = false;
    Zr_ComponentWithHint<Slider>::mouseExit (e);
}

void ZrSlider::mouseDown (const MouseEvent& e)
{
    armReset (e.mods);
    Slider::mouseDown (e);
}

void ZrSlider::mouseDrag (const MouseEvent& e)
{
    armReset (e.mods);

    if (isEnabled())
        Slider::mouseDrag (e);
}

void ZrSlider::mouseUp (const MouseEvent& e)
{
    resetArmed = false;
    Slider::mouseUp (e);
}

void ZrSlider::mouseWheelMove (const MouseEvent& e, const MouseWheelDetails& wheel)
{
    armReset (e.mods);
    Slider::mouseWheelMove (e, wheel);
}

void ZrSlider::modifierKeysChanged (const ModifierKeys& mods)
{
    resetArmed = (mods.getRawFlags() & resetModifiers) != 0;

    if (isEnabled())
        Slider::modifierKeysChanged (mods);
}

double ZrSlider::snapValue (double attemptedValue, DragMode)
{
    return resetArmed ? getDoubleClickReturnValue() : attemptedValue;
}
} // namespace juce
