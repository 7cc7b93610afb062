/*
 * Tests ZrFftRuller's scale, its level and frequency grid lines with their labels, and the cursor
 * readout text. It also checks that the line and cursor paths are rebuilt only after something
 * changed. CountingRuller counts calls to the two overridable rebuild methods and then runs the
 * base ones. The fixture sets up a 1000 by 200 ruler for 10 Hz to 35 kHz with fixed label areas.
 * paint runs the lines, text, special and cursor passes onto an image, and the rebuild counters
 * are checked after it.
 */
#include <gtest/gtest.h>

#include <TesselModules.h>

#include <cmath>

namespace
{
// Counts rebuilds, so a test can see that a part is rebuilt once per change.
struct CountingRuller : juce::ZrFftRuller
{
    // Rebuild counts for the lines path and the cursor readout path.
    int linesBuilt = 0, cursorBuilt = 0;

    void updateLinesPath (juce::Path& path) override
    {
        ++linesBuilt;
        ZrFftRuller::updateLinesPath (path);
    }

    void updateCoursorTextPath (juce::Path& path) override
    {
        ++cursorBuilt;
        ZrFftRuller::updateCoursorTextPath (path);
    }
};

struct RullerTest : ::testing::Test
{
    CountingRuller ruller;
    juce::Image canvas { juce::Image::ARGB, 1000, 200, true };

    RullerTest()
    {
        ruller.setFrequencyRange (10.0f, 35000.0f);
        ruller.setChartRulerBounds (0, 0, 1000, 200);
        // Label areas are placed relative to each label's anchor. The cursor test shows the cursor
        // level area landing at its level's y minus 10.
        ruller.levelLabelArea = { 0.0f, -10.0f, 40.0f, 20.0f };
        ruller.frequencyLabelArea = { -20.0f, 180.0f, 40.0f, 20.0f };
        ruller.cursorLevelArea = { 0.0f, -10.0f, 60.0f, 20.0f };
        ruller.cursorFrequencyArea = { -30.0f, 0.0f, 60.0f, 20.0f };
    }

    void paint()
    {
        juce::Graphics g (canvas);
        ruller.drawRullerOnlyLines (g);
        ruller.drawRullerOnlyText (g);
        ruller.drawRullerOnlySpecial (g);
        ruller.drawRullerOnlyCursor (g);
    }

    juce::StringArray labelTexts (juce::Justification justification) const
    {
        juce::StringArray texts;
        for (const auto& label : ruller.getScaleLabels())
            if (label.justification == justification)
                texts.add (label.text);
        return texts;
    }
};
} // namespace

TEST_F (RullerTest, LevelLinesAndLabelsFollowTheRangesStep)
{
    struct Case
    {
        float minDb;
        std::vector<float> levels;
    };

    // The step follows the range: 10 dB for -90, 5 for -35, and 20 for -120 and -100. Neither end
    // of the range gets a line, so -35 and -100 are left out.
    for (const auto& c : { Case { -90.0f, { -10, -20, -30, -40, -50, -60, -70, -80 } },
                           Case { -35.0f, { -5, -10, -15, -20, -25, -30 } },
                           Case { -120.0f, { -20, -40, -60, -80, -100 } },
                           Case { -100.0f, { -20, -40, -60, -80 } } })
    {
        SCOPED_TRACE (c.minDb);
        ruller.setLevelRange (c.minDb, 0.0f);
        const auto scale = ruller.getScale();
        EXPECT_EQ (scale.gridLevels(), c.levels);

        juce::StringArray expected;
        for (auto v : c.levels)
            expected.add (juce::String ((int) v));

        EXPECT_EQ (labelTexts (juce::Justification::centredRight), expected);
        // Only 0 dB has a top-right label; every inner level is centred right.
        EXPECT_EQ (labelTexts (juce::Justification::topRight), juce::StringArray ("0"));

        paint();
        const auto& lines = ruller.linesPath;
        for (auto v : c.levels)
            EXPECT_TRUE (lines.contains (500.0f, scale.levelToY (v))) << v;

        // No line at either end of the range, nor between two lines.
        EXPECT_FALSE (lines.contains (500.0f, 0.0f));
        // At the -90 range this probes -8 dB, which lies between 0 and the first line at -10.
        EXPECT_FALSE (lines.contains (500.0f, scale.levelToY (c.levels[0] + 2.0f)));
    }
}

TEST_F (RullerTest, FrequencyLinesAndLabelsRunInDecadesUpToTheMaximum)
{
    ruller.setLevelRange (-90.0f, 0.0f);

    EXPECT_EQ (labelTexts (juce::Justification::centred),
               juce::StringArray ({ "20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k" }));

    const auto scale = ruller.getScale();
    std::vector<float> lines;
    for (auto f : scale.gridFrequencies())
        lines.push_back (f.hz);

    EXPECT_EQ (lines.front(), 20.0f);
    EXPECT_EQ (lines[1], 30.0f);
    EXPECT_EQ (lines.back(), 30000.0f);
    // 20–90 gives 8 lines, 100–900 gives 9, 1k–9k gives 9, and 10k, 20k and 30k give 3. 40 kHz
    // lies past the 35 kHz maximum.
    EXPECT_EQ (lines.size(), 8u + 9u + 9u + 3u);

    paint();
    EXPECT_TRUE (ruller.linesPath.contains (scale.frequencyToX (1000.0f), 100.0f));
    // The maximum frequency maps onto the ruler's right edge.
    EXPECT_NEAR (scale.frequencyToX (35000.0f), 1000.0f, 1.0e-3f);
    EXPECT_FALSE (ruller.linesPath.contains (scale.frequencyToX (1500.0f), 100.0f));

    // Below an octave of range there is no line and no label.
    ruller.setFrequencyRange (100.0f, 200.0f);
    EXPECT_TRUE (ruller.getScale().gridFrequencies().empty());
    EXPECT_TRUE (labelTexts (juce::Justification::centred).isEmpty());

    // Off a whole kilohertz, one decimal.
    EXPECT_EQ (juce::ZrFftRullerScale::frequencyLabel (1500.0f), "1.5k");
}

TEST_F (RullerTest, CursorReadoutShowsLevelAndFrequencyUnderTheMouse)
{
    ruller.setLevelRange (-120.0f, 0.0f);
    const auto scale = ruller.getScale();

    struct Case
    {
        float hz;
        const char* frequency;
    };

    // Every case reads with three significant digits: 10.0, 55.3, 440, 2.35k, 12.5k.
    for (const auto& c : { Case { 10.0f, "10.0" }, Case { 55.3f, "55.3" }, Case { 440.0f, "440" },
                           Case { 2350.0f, "2.35k" }, Case { 12500.0f, "12.5k" } })
    {
        ruller.setCursorPosition (scale.frequencyToX (c.hz), 0.0f);
        const auto labels = ruller.getCursorLabels();
        EXPECT_EQ (labels[1].text, c.frequency);
        // y = 0 is the top of the ruler, where the range's 0 dB maximum lies.
        EXPECT_EQ (labels[0].text, "0.0");
    }

    ruller.setCursorPosition (0.0f, scale.levelToY (-100.0f));
    EXPECT_EQ (ruller.getCursorLabels()[0].text, "-100");
    EXPECT_EQ (ruller.getCursorLabels()[0].area.getY(), scale.levelToY (-100.0f) - 10.0f);

    ruller.setCursorPosition (0.0f, scale.levelToY (-42.24f));
    EXPECT_EQ (ruller.getCursorLabels()[0].text, "-42.2");
}

TEST_F (RullerTest, TheReadoutIsBuiltOnlyWhileVisibleAndAfterTheCursorMoved)
{
    ruller.setCursorPosition (500.0f, 100.0f);
    paint();
    // Moving the cursor while the readout is hidden builds nothing.
    EXPECT_EQ (ruller.cursorBuilt, 0);
    EXPECT_TRUE (ruller.cursorTextPath.isEmpty());

    ruller.setCursorVisible (true);
    paint();
    paint();
    // Two paints after showing the cursor still rebuild only once, because the cursor has not
    // moved in between.
    EXPECT_EQ (ruller.cursorBuilt, 1);
    EXPECT_FALSE (ruller.cursorTextPath.isEmpty());

    ruller.setCursorPosition (400.0f, 100.0f);
    paint();
    EXPECT_EQ (ruller.cursorBuilt, 2);
}

TEST_F (RullerTest, ScalePartsAreRebuiltOncePerChange)
{
    paint();
    paint();
    // Two paints with no change in between build the lines once.
    EXPECT_EQ (ruller.linesBuilt, 1);
    EXPECT_FALSE (ruller.textPath.isEmpty());

    ruller.setChartRulerBounds (0, 0, 800, 150);
    paint();
    EXPECT_EQ (ruller.linesBuilt, 2);

    ruller.setLevelRange (-60.0f, 0.0f);
    paint();
    // Both a new size and a new level range count as changes, each giving one rebuild.
    EXPECT_EQ (ruller.linesBuilt, 3);
}

TEST_F (RullerTest, BrokenRangesNeitherHangNorProduceNonFiniteCoordinates)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    ruller.setLevelRange (0.0f, 0.0f);
    ruller.setFrequencyRange (0.0f, 0.0f);
    ruller.setChartRulerBounds (0, 0, 0, 0);
    ruller.setCursorVisible (true);
    ruller.setCursorPosition (nan, 5.0f);
    // Extreme and NaN cursor positions must still produce finite readout coordinates and no "inf"
    // or "nan" text.
    ruller.setCursorPosition (1.0e30f, -1.0e30f);
    paint();

    for (const auto* path : { &ruller.linesPath, &ruller.textPath, &ruller.cursorTextPath })
        for (juce::Path::Iterator it (*path); it.next();)
            ASSERT_TRUE (std::isfinite (it.x1) && std::isfinite (it.y1));

    for (const auto& label : ruller.getCursorLabels())
        EXPECT_FALSE (label.text.containsIgnoreCase ("inf") || label.text.containsIgnoreCase ("nan")) << label.text;

    ruller.setLevelRange (nan, nan);
    // A NaN level range still falls back to a range that has grid levels.
    EXPECT_FALSE (ruller.getScale().gridLevels().empty());
}
