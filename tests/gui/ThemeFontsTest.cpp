#include <gtest/gtest.h>

#include <gui/widgets/GuiTheme.h>
#include <support/CaseNames.h>

namespace
{
struct FaceCase
{
    const char* name;
    const juce::Font& (*font)();
    const char* family;
    const char* style;
};

void PrintTo (const FaceCase& c, std::ostream* os) { *os << c.name; }

class EmbeddedFace : public ::testing::TestWithParam<FaceCase>
{};

// The faces come from the plug-in's own data, not from whatever the
// machine has installed: their typeface is the one made from memory.
TEST_P (EmbeddedFace, IsTheEmbeddedTypeface)
{
    const auto& c = GetParam();
    const auto& font = c.font();

    EXPECT_EQ (font.getTypefaceName(), c.family);
    EXPECT_EQ (font.getTypefaceStyle(), c.style);
    ASSERT_NE (font.getTypefacePtr(), nullptr);
    EXPECT_EQ (font.getTypefacePtr()->getName(), c.family);
    EXPECT_GT (font.getStringWidthFloat ("ZR Tessel"), 0.0f);
    // Made once: every call hands out the same font.
    EXPECT_EQ (&c.font(), &font);
}

INSTANTIATE_TEST_SUITE_P (Faces, EmbeddedFace, ::testing::Values (FaceCase { "calibriFont", &GuiTheme::calibriFont, "Carlito", "Regular" }, FaceCase { "calibriFontBold", &GuiTheme::calibriFontBold, "Carlito", "Bold" }, FaceCase { "russoOneFont", &GuiTheme::russoOneFont, "Russo One", "Regular" }, FaceCase { "latoFontBold", &GuiTheme::latoFontBold, "Lato", "Bold" }, FaceCase { "latoFontBoldItalic", &GuiTheme::latoFontBoldItalic, "Lato", "Bold Italic" }),
                          tessel::test::byCaseName);

// The bold face spaces its characters wider than the plain bold typeface
// by 0.06 of the height per character, at any height.
TEST (ThemeFonts, BoldFaceAddsItsKerningPerCharacter)
{
    const juce::String text ("LO BOOST");
    const auto plainBold = juce::Font (GuiTheme::calibriFontBold().getTypefacePtr());

    for (auto height : { 12.0f, 20.0f, 33.5f })
    {
        const auto kerned = GuiTheme::calibriFontBold().withHeight (height).getStringWidthFloat (text);
        const auto plain = plainBold.withHeight (height).getStringWidthFloat (text);
        EXPECT_NEAR (kerned - plain, 0.06f * height * (float) text.length(), 0.01f * height) << height;
    }
}

TEST (ThemeColours, ChartBackgroundIsTheWindowBackground)
{
    EXPECT_EQ (GuiTheme::chartBackgroundColour, GuiTheme::backgroundColour);
    EXPECT_EQ (GuiTheme::backgroundColour.getARGB(), 0xFF181419u);
}
} // namespace
