#pragma once

#include <TesselModules.h>

// The window's fixed palette and typefaces. Nothing here changes at run time.
namespace GuiTheme
{
inline const juce::Colour menuBarFontColour { 0xFFB2B5BE };
inline const juce::Colour labelColour { 0xFFE8E8E8 };
inline const juce::Colour backgroundColour { 0xFF181419 };
// The analyser's ruler and edge fades blend into the window's background.
inline const juce::Colour chartBackgroundColour { backgroundColour };
inline const juce::Colour logoColour { 0xFFF5F6F7 };
inline const juce::Colour realDiodeLightColour { 0xFFE01515 };
inline const juce::Colour chartMainNodeColour { 0xFFBDDAFF };

// One colour per band, shared by the chart and the channel panels.
inline const juce::Colour filterLoBColour { 0xFFFFCA3A };
inline const juce::Colour filterLoCColour { 0xFF8AC926 };
inline const juce::Colour filterHiBColour { 0xFF1982C4 };
inline const juce::Colour filterHicColour { 0xFF6A4C93 };

// The bold face spaces its characters wider by this part of its height.
inline constexpr float calibriBoldExtraKerning = 0.06f;

// The embedded faces, made on first use (never during static
// initialisation, which would load font data before the host's main) and
// released with the framework's shared objects when it shuts down, so keep a
// copy, not the reference. They keep the framework's default height; each
// user derives its own.
// Carlito stands in for Calibri: it has the same metrics.
const juce::Font& calibriFont();
const juce::Font& calibriFontBold();
const juce::Font& russoOneFont();

// The menu bar's faces.
const juce::Font& latoFontBold();
const juce::Font& latoFontBoldItalic();
} // namespace GuiTheme
