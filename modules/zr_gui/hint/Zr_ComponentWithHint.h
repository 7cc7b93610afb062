#pragma once

namespace juce
{
// Gives a component of type T a hint: while the mouse is over it, the
// component publishes an id into a setting of the parameter hub (and -1
// when the mouse leaves), and the hint bar, listening to that setting,
// shows the matching text. Controls never talk to the hint bar directly.
template <typename T>
class Zr_ComponentWithHint : public T
{
public:
    using T::T;

    // Called with true on mouse enter and false on mouse exit; may be empty.
    std::function<void (bool)> hintHoverFunc;

    // Writes hoveredValue into setting `settingId` on enter and -1 on exit,
    // with no source, so every listener (the hint bar too) hears it, even
    // when the value is unchanged. A later call re-targets the hint.
    void setHintParamId (ZrParamsManager& hub, int settingId, int hoveredValue)
    {
        hintHoverFunc = [&hub, settingId, hoveredValue] (bool hovered) {
            hub.setNonAutomatableParamValue (nullptr, settingId, var (hovered ? hoveredValue : -1));
        };
    }

    void mouseEnter (const MouseEvent& e) override
    {
        T::mouseEnter (e);
        hintHover (true);
    }

    void mouseExit (const MouseEvent& e) override
    {
        T::mouseExit (e);
        hintHover (false);
    }

protected:
    // For a derived class that overrides mouseEnter or mouseExit itself.
    void hintHover (bool hovered)
    {
        if (hintHoverFunc)
            hintHoverFunc (hovered);
    }
};
} // namespace juce
