/*
 * Lays text out in an area with the framework's fitted-text arrangement and appends each glyph's
 * outline to a path.
 */
namespace juce::zr_path_helpers
{
void addTextToPath (Path& path, const Font& font, const String& text, const Rectangle<float>& area,
                    Justification justification, int maximumLines, float minimumHorizontalScale, bool)
{
    if (text.isEmpty())
        return;

    GlyphArrangement glyphs;
    // At least one line, even when maximumLines is 0 or negative.
    glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          justification, jmax (1, maximumLines), minimumHorizontalScale);

    for (auto& glyph : glyphs)
        glyph.createPath (path);
}
} // namespace juce::zr_path_helpers
