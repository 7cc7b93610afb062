#pragma once

namespace juce
{
// The top bar's palette, in the order the bar reads it.
struct MainMenuColours
{
    Colour backgroundTop { 0xFF252629 };
    Colour backgroundBottom { 0xFF252629 };
    Colour reserved { 0x00000000 };
    Colour toggledOn { 0xFFD63232 };
    Colour normal { 0xFFB3B6BD };
    Colour disabled { 0xFF51565F };
    Colour highlight { 0xFF0092FF };
};

// A look whose owner chose the top bar's colours; any other look gives the
// bar the defaults above.
class ZrLookAndFeel : public LookAndFeel_V4
{
public:
    MainMenuColours mainMenuColours;

    // The set a component should use with the look it has now.
    static MainMenuColours coloursFor (Component& component)
    {
        if (auto* look = dynamic_cast<ZrLookAndFeel*> (&component.getLookAndFeel()))
            return look->mainMenuColours;

        return {};
    }
};
} // namespace juce
