#include "AnalyserTestSupport.h"
#include "PathPixels.h"

#include <support/InvalidatedArea.h>

using namespace tessel::test;
using namespace ParamData;

namespace
{
const juce::Colour interiorColour { 0xFF0F0A0F };
const juce::Colour leftStripColour { 0xFF181419 };
const juce::Colour gridColour { 0xFF575757 };

// Noise through the real instance and engine into a 1332 x 296 view, with
// its display refreshes run by the test.
class AnalyserPixelsTest : public AnalyserFixture
{
protected:
    void SetUp() override
    {
        AnalyserFixture::SetUp();
        ASSERT_TRUE (prepareEngine());
        setting (analyserZoom, -90.0);
        setting (analyserOnOff, true);
        view = makeView();
        ASSERT_TRUE (settle());
        host = std::make_unique<NoiseHost> (*instance, blockSize, 0.5f);
        host->start();
    }

    void TearDown() override
    {
        host.reset();
        view.reset();
        AnalyserFixture::TearDown();
    }

    // Refreshes until a bus has a spectrum above the lower fade.
    bool refreshUntilSpectrum (int bus)
    {
        return pumpUntil ([&] {
            view->refreshDisplay();
            const auto& builder = view->getChartBuilder();
            return bus < builder.getNumBuses() && ! builder.getPath (bus).isEmpty()
                   && builder.getPath (bus).getBounds().getY() < 200.0f;
        },
                          std::chrono::milliseconds (5000));
    }

    juce::Image render() { return view->createComponentSnapshot (view->getLocalBounds(), true, 1.0f); }

    // Pixels that differ from the same view drawn without spectra.
    int spectrumPixels (const juce::Image& withSpectra)
    {
        view->getChartBuilder().resetCurves();
        const auto without = render();
        int n = 0;

        for (int y = 0; y < withSpectra.getHeight(); ++y)
            for (int x = 0; x < withSpectra.getWidth(); ++x)
                n += colourDistance (withSpectra.getPixelAt (x, y), without.getPixelAt (x, y)) > 4 ? 1 : 0;

        return n;
    }

    std::unique_ptr<Tessel_FftAnalyserView> view;
    std::unique_ptr<NoiseHost> host;
};

// Whether c lies on the way from the background to the target colour
// (a thin anti-aliased line covers only part of its pixel).
bool towards (juce::Colour c, juce::Colour from, juce::Colour to, float minShare)
{
    const auto share = (float) (c.getRed() - from.getRed()) / (float) (to.getRed() - from.getRed());
    const auto expected = from.interpolatedWith (to, share);
    return share >= minShare && colourDistance (c, expected) <= 6;
}
} // namespace

TEST_F (AnalyserPixelsTest, BackgroundStripGridAndOutputStroke)
{
    ASSERT_TRUE (refreshUntilSpectrum (1));
    const auto image = render();

    // Above the spectra, between the 1 kHz and 2 kHz lines and above the first gain line.
    EXPECT_TRUE (regionHasColour (image, { 760, 4, 90, 28 }, interiorColour, 3));

    // The solid left strip, away from the level labels' column.
    EXPECT_TRUE (regionHasColour (image, { 26, 4, 4, 28 }, leftStripColour, 3));

    // The +15 dB line at y 37, between vertical lines.
    const auto line = image.getPixelAt (800, 37);
    EXPECT_TRUE (towards (line, interiorColour, gridColour, 0.1f)) << describe (line);

    // The output's outline is brighter than either fill, grid or label colour.
    int strokePixels = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 100; x < 1300; ++x)
            strokePixels += image.getPixelAt (x, y).getRed() > 0x70 ? 1 : 0;

    EXPECT_GT (strokePixels, 100);
}

TEST_F (AnalyserPixelsTest, NoChannelShownDrawsNoSpectrum)
{
    ASSERT_TRUE (refreshUntilSpectrum (0));
    EXPECT_GT (spectrumPixels (render()), 1000);

    ASSERT_TRUE (refreshUntilSpectrum (0));
    setting (analyserChannel, 3);
    EXPECT_EQ (spectrumPixels (render()), 0);
}

// A display refresh that finds the spectra moved asks for a repaint that
// draws them, instead of copying the layers kept from before.
TEST_F (AnalyserPixelsTest, ARefreshOfMovedSpectraHasThemDrawnAgain)
{
    ASSERT_TRUE (refreshUntilSpectrum (0));
    auto* invalidated = new InvalidatedArea (view->getLocalBounds());
    view->setCachedComponentImage (invalidated);
    render();

    const auto before = invalidated->requests;
    ASSERT_TRUE (pumpUntil ([&] {
        view->refreshDisplay();
        return invalidated->requests > before;
    },
                            std::chrono::milliseconds (5000)));
    const auto repainted = render();

    view->getLayerPainter().invalidateLayers();
    EXPECT_EQ (differingPixels (render(), repainted), 0);
    view->setCachedComponentImage (nullptr);
}
