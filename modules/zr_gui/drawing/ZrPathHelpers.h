#pragma once

namespace juce::zr_path_helpers
{
// Appends the glyph outlines of a text, fitted into the area, to the path, so that
// labels can be filled or stroked together with other shapes. What the path held
// before stays. The line count and the minimum horizontal scale go to the framework's
// fitted-text layout (a scale of 0 means its default); the flag is not used.
void addTextToPath (Path& path, const Font& font, const String& text, const Rectangle<float>& area,
                    Justification justification, int maximumLines, float minimumHorizontalScale, bool flag);
} // namespace juce::zr_path_helpers
