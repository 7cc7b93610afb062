#include <gtest/gtest.h>

#include <gui/analyser/view/Tessel_FftRuller.h>

#include <cmath>

namespace
{
constexpr float chartWidth = 1332.0f;
constexpr float chartHeight = 296.0f;
constexpr float thickness = 0.2254f;

// The rectangles a path is made of, one per sub-path.
std::vector<juce::Rectangle<float>> rectanglesOf (const juce::Path& path)
{
    std::vector<juce::Rectangle<float>> rects;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // A sub-path with a start point but no lines has zero extent and is dropped, so only drawn
    // pieces count.
    const auto finish = [&] {
        if (x1 > x0 || y1 > y0)
            rects.push_back (juce::Rectangle<float>::leftTopRightBottom (x0, y0, x1, y1));
    };

    for (juce::Path::Iterator it (path); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
        {
            finish();
            x0 = x1 = it.x1;
            y0 = y1 = it.y1;
        }
        else if (it.elementType == juce::Path::Iterator::lineTo)
        {
            // Only lineTo points widen the box; curves and closeSubPath leave it as it is.
            x0 = std::min (x0, it.x1);
            x1 = std::max (x1, it.x1);
            y0 = std::min (y0, it.y1);
            y1 = std::max (y1, it.y1);
        }
    }

    finish();
    return rects;
}

struct RullerRig
{
    Tessel_FftRuller ruller;

    explicit RullerRig (float minHz = 10.0f, float maxHz = 35000.0f)
    {
        ruller.setChartRulerBounds (0, 0, (int) chartWidth, (int) chartHeight);
        ruller.setFrequencyRange (minHz, maxHz);
        ruller.lineThickness = thickness;
        // The label font height sets the level label area in units of that height, for example a
        // width of 2.5 × 11.27 ≈ 28.2.
        const auto hf = 11.27f;
        ruller.labelFont = juce::Font (hf);
        ruller.levelLabelArea = { -0.4f * hf, -0.6f * hf, 2.5f * hf, 1.2f * hf };
    }

    std::vector<juce::Rectangle<float>> lines()
    {
        juce::Path p;
        ruller.updateLinesPath (p);
        return rectanglesOf (p);
    }

    static std::vector<float> verticalCentres (const std::vector<juce::Rectangle<float>>& rects)
    {
        std::vector<float> xs;
        // Vertical lines are recognised by spanning the full chart height; gain lines are only
        // 0.2254 tall.
        for (auto& r : rects)
            if (r.getHeight() == chartHeight)
                xs.push_back (r.getCentreX());
        return xs;
    }
};

// The x position is log10(hz/10)/log10(3500)·1332; for 1000 Hz, 2/3.544·1332 ≈ 751.7.
float xOf (float hz) { return std::log10 (hz / 10.0f) / std::log10 (3500.0f) * chartWidth; }
} // namespace

TEST (AnalyserRuller, GridHasTheChartsSevenGainsThenTheDecadeLines)
{
    RullerRig rig;
    const auto rects = rig.lines();
    // The 29 frequency lines are 20–90 Hz (8), 100–900 Hz (9), 1–9 kHz (9) and 10, 20 and 30 kHz.
    // That numbering gives the indices below: 7 is 90 Hz, 17 is 1 kHz and 28 is 30 kHz.
    ASSERT_EQ (rects.size(), 7u + 29u);

    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_FLOAT_EQ (rects[(size_t) i].getWidth(), chartWidth);
        // Line i sits at (i+1)/8 of the height: for i = 0 that is 37, which is where a gain of 15
        // falls, 296·(20−15)/40.
        EXPECT_NEAR (rects[(size_t) i].getCentreY(), chartHeight * (float) (i + 1) / 8.0f, 1.0e-3f);
        EXPECT_NEAR (rects[(size_t) i].getHeight(), thickness, 1.0e-4f);
    }

    const auto xs = RullerRig::verticalCentres (rects);
    ASSERT_EQ (xs.size(), 29u);

    struct Line
    {
        size_t index;
        float hz;
    };

    for (auto line : { Line { 0, 20.0f }, Line { 7, 90.0f }, Line { 8, 100.0f }, Line { 17, 1000.0f },
                       Line { 26, 10000.0f }, Line { 27, 20000.0f }, Line { 28, 30000.0f } })
    {
        SCOPED_TRACE (line.hz);
        EXPECT_NEAR (xs[line.index], xOf (line.hz), 0.05f);
    }
}

TEST (AnalyserRuller, ANarrowFrequencyRangeHasOnlyTheGainLines)
{
    for (auto maxHz : { 20.0f, 15.0f })
    {
        juce::Path p;
        Tessel_FftRuller ruller;
        ruller.setChartRulerBounds (0, 0, (int) chartWidth, (int) chartHeight);
        // The base widens a range narrower than an octave to one octave.
        ruller.setFrequencyRange (10.0f, maxHz);
        ruller.updateLinesPath (p);
        // Whether maxHz is 20 or 15, the widened octave ends at 20 Hz, and no frequency line is
        // drawn inside it.
        EXPECT_EQ (rectanglesOf (p).size(), 7u) << maxHz;
    }
}

TEST (AnalyserRuller, AFrequencyAtTheTopOfTheRangeGetsNoLine)
{
    RullerRig rig (10.0f, 30000.0f);
    const auto xs = RullerRig::verticalCentres (rig.lines());
    // With the top at 30 kHz, the 30 kHz line is dropped, leaving 28, and the last line stays left
    // of the right edge.
    EXPECT_EQ (xs.size(), 28u);
    EXPECT_LT (xs.back(), chartWidth - 1.0f);
}

TEST (AnalyserRuller, ChartLabelsSitCentredOnTheirLines)
{
    RullerRig rig;

    for (auto gain : Tessel_FftRuller::chartGains)
    {
        SCOPED_TRACE (gain);
        const auto box = rig.ruller.chartLabelBox (gain);
        EXPECT_FLOAT_EQ (box.getCentreY(), chartHeight * (20.0f - (float) gain) / 40.0f);
        // The box starts at round(2.1·11.27) = 24 and is round(3.0·11.27) = 34 wide.
        EXPECT_FLOAT_EQ (box.getX(), std::round (2.1f * 11.27f));
        EXPECT_FLOAT_EQ (box.getWidth(), std::round (3.0f * 11.27f));
    }

    juce::Path labels;
    rig.ruller.updateSpecialPath (labels);
    ASSERT_FALSE (labels.isEmpty());

    // The outlines stay inside the column of label boxes, top to bottom.
    const auto bounds = labels.getBounds();
    const auto top = rig.ruller.chartLabelBox (15);
    const auto bottom = rig.ruller.chartLabelBox (-15);
    EXPECT_GE (bounds.getY(), top.getY());
    EXPECT_LE (bounds.getBottom(), bottom.getBottom());
    EXPECT_LE (bounds.getRight(), top.getRight() + 0.5f);
}

TEST (AnalyserRuller, ZoomLeavesGridAndChartLabelsInPlace)
{
    RullerRig rig;
    juce::Path lines90, labels90, lines30, labels30;
    rig.ruller.updateLinesPath (lines90);
    rig.ruller.updateSpecialPath (labels90);

    // The first pair of paths was built with the rig's default level range; narrowing it to −30..0
    // must not move the grid or the chart labels.
    rig.ruller.setLevelRange (-30.0f, 0.0f);
    rig.ruller.updateLinesPath (lines30);
    rig.ruller.updateSpecialPath (labels30);

    EXPECT_EQ (lines90, lines30);
    EXPECT_EQ (labels90, labels30);
}
