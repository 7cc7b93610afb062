#include "GuiTheme.h"

#include <TesselFontData.h>

namespace
{
juce::Font makeEmbeddedFont (const char* data, int size)
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (data, (size_t) size));
}
} // namespace

namespace GuiTheme
{
const juce::Font& calibriFont()
{
    static const auto font = makeEmbeddedFont (TesselFontData::CarlitoRegular_ttf,
                                               TesselFontData::CarlitoRegular_ttfSize);
    return font;
}

const juce::Font& calibriFontBold()
{
    static const auto font = makeEmbeddedFont (TesselFontData::CarlitoBold_ttf,
                                               TesselFontData::CarlitoBold_ttfSize)
                                 .withExtraKerningFactor (calibriBoldExtraKerning);
    return font;
}

const juce::Font& russoOneFont()
{
    static const auto font = makeEmbeddedFont (TesselFontData::RussoOneRegular_ttf,
                                               TesselFontData::RussoOneRegular_ttfSize);
    return font;
}

const juce::Font& latoFontBold()
{
    static const auto font = makeEmbeddedFont (TesselFontData::LatoBold_ttf,
                                               TesselFontData::LatoBold_ttfSize);
    return font;
}

const juce::Font& latoFontBoldItalic()
{
    static const auto font = makeEmbeddedFont (TesselFontData::LatoBoldItalic_ttf,
                                               TesselFontData::LatoBoldItalic_ttfSize);
    return font;
}
} // namespace GuiTheme
