#include "GuiTheme.h"

#include <TesselFontData.h>

#include <array>
#include <optional>

namespace
{
enum class Face
{
    calibri,
    calibriBold,
    russoOne,
    latoBold,
    latoBoldItalic,
    count
};

juce::Font makeFace (Face face)
{
    struct Data
    {
        const char* data;
        int size;
    };

    // Read at first use: the font data are globals of another file.
    const std::array<Data, (size_t) Face::count> faces { {
        { TesselFontData::CarlitoRegular_ttf, TesselFontData::CarlitoRegular_ttfSize },
        { TesselFontData::CarlitoBold_ttf, TesselFontData::CarlitoBold_ttfSize },
        { TesselFontData::RussoOneRegular_ttf, TesselFontData::RussoOneRegular_ttfSize },
        { TesselFontData::LatoBold_ttf, TesselFontData::LatoBold_ttfSize },
        { TesselFontData::LatoBoldItalic_ttf, TesselFontData::LatoBoldItalic_ttfSize },
    } };

    const auto& [data, size] = faces[(size_t) face];
    const juce::Font font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size));
    return face == Face::calibriBold ? font.withExtraKerningFactor (GuiTheme::calibriBoldExtraKerning) : font;
}

// The faces end with the framework's other shared objects, when the host has
// closed its last window and instance. Statics would hold them (and the
// glyphs they cached) until the library is unloaded, when the framework's own
// statics they are counted and cached in are already gone.
class EmbeddedFaces : private juce::DeletedAtShutdown
{
public:
    ~EmbeddedFaces() override { clearSingletonInstance(); }

    const juce::Font& get (Face face)
    {
        const juce::ScopedLock sl (lock);
        auto& font = fonts[(size_t) face];

        if (! font.has_value())
            font = makeFace (face);

        return *font;
    }

    JUCE_DECLARE_SINGLETON (EmbeddedFaces, false)

private:
    juce::CriticalSection lock;
    std::array<std::optional<juce::Font>, (size_t) Face::count> fonts;
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedFaces)
} // namespace

namespace GuiTheme
{
const juce::Font& calibriFont() { return EmbeddedFaces::getInstance()->get (Face::calibri); }
const juce::Font& calibriFontBold() { return EmbeddedFaces::getInstance()->get (Face::calibriBold); }
const juce::Font& russoOneFont() { return EmbeddedFaces::getInstance()->get (Face::russoOne); }
const juce::Font& latoFontBold() { return EmbeddedFaces::getInstance()->get (Face::latoBold); }
const juce::Font& latoFontBoldItalic() { return EmbeddedFaces::getInstance()->get (Face::latoBoldItalic); }
} // namespace GuiTheme
