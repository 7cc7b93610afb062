/*
 * Tests the hint bar, which listens on the shared parameter hub for published parameter and
 * setting ids, turns each into its hint text, writes that text back as the stored description and
 * shows it. The tests publish ids through the hub and then read both the stored description and
 * the bar's own text editor. They also check the following: listeners go away with the bar, the
 * font height follows the owning editor's scale, the bar lets clicks through, the text paints
 * white on black, and the text is centred vertically at several scales.
 */
#include <support/InstanceFixture.h>

#include <gui/editor/HintBar.h>

namespace
{
using namespace ParamData;
using tessel::test::SettingRecorder;

class HintBarTest : public tessel::test::InstanceFixture
{
protected:
    // Reads the stored hint text, which the bar both starts from and writes to.
    juce::String description() { return hub().getNonAutomatableParamValue (hintDescription).toString(); }
    // Publishes an id under a setting the way a control would, with no source listener.
    void publish (int settingId, int value) { hub().setNonAutomatableParamValue (nullptr, settingId, value); }
};

TEST_F (HintBarTest, StartsWithTheStoredText)
{
    // Stored before the bar exists, so only the bar's starting state can account for the text
    // shown.
    hub().setNonAutomatableParamValue (nullptr, hintDescription, "<b>KEPT:</b> from the last window");
    HintBar bar (hub());
    EXPECT_EQ (bar.getFormattedText().textEditor.getText(), "<b>KEPT:</b> from the last window");
}

TEST_F (HintBarTest, PublishedIdsBecomeTheirTexts)
{
    HintBar bar (hub());

    struct Case
    {
        int setting;
        int published;
        juce::String expected;
    };
    // The cases run in order on one bar, so each one also checks that the previous text is
    // replaced. Both channels share a text, as gainCh2 gives the gainCh1 text. An out-of-range -1,
    // or an id with no text such as snapshot or analyserHeight, clears the text to empty.
    const Case cases[] {
        { automatableParamId, gainCh2, TesselHintTexts::forParameter (gainCh1) },
        { automatableParamId, -1, {} },
        { automatableParamId, hiCutCh1, TesselHintTexts::forParameter (hiCutCh2) },
        { automatableParamId, snapshot, {} },
        { nonAutomatableParamId, hardwareOutLevelL, TesselHintTexts::forSetting (hardwareInLevelL) },
        { nonAutomatableParamId, analyserChannel, {} },
        { nonAutomatableParamId, doubleWindow, TesselHintTexts::forSetting (doubleWindow) },
        { nonAutomatableParamId, analyserHeight, {} },
        { nonAutomatableParamId, -1, {} },
    };

    for (const auto& c : cases)
    {
        publish (c.setting, c.published);
        EXPECT_EQ (description(), c.expected) << c.setting << " <- " << c.published;
        EXPECT_EQ (bar.getFormattedText().textEditor.getText(), c.expected);
    }
}

TEST_F (HintBarTest, WritesOnEveryPublicationAndOnlyThen)
{
    HintBar bar (hub());
    SettingRecorder writes;
    // The count starts at zero after registering, as the first check expects exactly two writes.
    hub().addNonAutomatableParamListener (&writes, hintDescription, juce::ZrParamsManager::registerSilently);

    // Publishing the same id twice still writes twice: every publication counts, not only changes.
    publish (automatableParamId, engageCh1);
    publish (automatableParamId, engageCh1);
    EXPECT_EQ (writes.events.size(), 2u);

    // Settings other than the two id channels must not make the bar write.
    publish (scaleFactor, 2);
    publish (mouseOverEditor, 1);
    EXPECT_EQ (writes.events.size(), 2u);

    hub().removeNonAutomatableParamListener (&writes, hintDescription);
}

TEST_F (HintBarTest, LeavesNoListenerBehind)
{
    // Kept only as a key for isListening, so it is never dereferenced after the bar's scope ends.
    juce::ZrParamsManager::NonAutomatableParamListener* gone = nullptr;
    {
        HintBar bar (hub());
        gone = &bar;
        for (auto id : { hintDescription, automatableParamId, nonAutomatableParamId })
            EXPECT_TRUE (hub().isListening (gone, id)) << id;
    }

    for (auto id : { hintDescription, automatableParamId, nonAutomatableParamId })
        EXPECT_FALSE (hub().isListening (gone, id)) << id;

    // Nobody turns ids into texts any more; the last text stays for the next window.
    hub().setNonAutomatableParamValue (nullptr, hintDescription, "kept");
    // With the bar gone, publishing an id leaves the stored text as it was.
    publish (automatableParamId, gainCh1);
    EXPECT_EQ (description(), "kept");
}

struct ScaledEditor : juce::ZrPluginEditor
{
    ScaledEditor (juce::AudioProcessor& p, juce::var scale) : juce::ZrPluginEditor (p)
    {
        // Registers the scale as an editor parameter and marks it as the one the editor scales by,
        // which the bar reads through its parent.
        setScaleEditorParamId (addEditorParam (scale));
    }
};

TEST_F (HintBarTest, TextHeightFollowsTheWindowScale)
{
    struct Case
    {
        juce::var scale;
        float expected;
    };
    // Each case expects 14 times the scale, clamped at both ends: 1e9 gives 10000 and 0 gives 0.1.
    const Case cases[] { { 1.0, 14.0f }, { 2.0, 28.0f }, { 0.75, 10.5f }, { 1.0e9, 10000.0f }, { 0.0, 0.1f } };

    for (const auto& c : cases)
    {
        ScaledEditor editor (*instance, c.scale);
        // The bar is added to the editor before setSize, so the resize already sees a scaled
        // parent.
        HintBar bar (hub());
        editor.addAndMakeVisible (bar);
        bar.setSize (300, 40);
        EXPECT_FLOAT_EQ (bar.getFormattedText().baseFont.getHeight(), c.expected) << c.scale.toString();
        // The second token font must scale the same way as the base font.
        EXPECT_FLOAT_EQ (bar.getFormattedText().tokenFonts[1].getHeight(), c.expected);
    }

    // A bar with no editor parent falls back to scale 1, giving 14.
    HintBar alone (hub());
    alone.setSize (300, 40);
    EXPECT_FLOAT_EQ (alone.getFormattedText().baseFont.getHeight(), 14.0f);
}

TEST_F (HintBarTest, LetsClicksThrough)
{
    HintBar bar (hub());
    bar.setSize (300, 40);
    bool self = true, children = true;
    bar.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    // A bar that takes no clicks itself or in its children reports no component at a point inside
    // it.
    EXPECT_EQ (bar.getComponentAt (10, 10), nullptr);
}

// Brightest pixel of a region, by its green channel.
juce::uint8 brightest (const juce::Image& image, juce::Rectangle<int> area)
{
    // Stays 0 for an empty area, so an empty region reads as dark.
    juce::uint8 best = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = std::max (best, image.getPixelAt (x, y).getGreen());
    return best;
}

TEST_F (HintBarTest, PaintsWhiteTextOnBlack)
{
    HintBar bar (hub());
    bar.setSize (400, 40);
    publish (automatableParamId, hiBoostCh1);

    // The snapshot is taken at scale 1, so image pixels match component pixels.
    const auto image = bar.createComponentSnapshot (bar.getLocalBounds(), true, 1.0f);
    // The left 150 by 30 pixels from row 5 must hold text bright in green, and the two edge rows
    // must stay dark.
    EXPECT_GT (brightest (image, { 0, 5, 150, 30 }), 200); // the text
    EXPECT_LT (brightest (image, { 0, 0, 400, 2 }), 30); // black above it
    EXPECT_LT (brightest (image, { 0, 38, 400, 2 }), 30); // and below

    publish (automatableParamId, -1);
    const auto cleared = bar.createComponentSnapshot (bar.getLocalBounds(), true, 1.0f);
    // Publishing -1 clears the text, so the whole bar must then be dark.
    EXPECT_LT (brightest (cleared, cleared.getBounds()), 30);
}

// First and last rows holding text-bright pixels, or an empty range.
juce::Range<int> textRows (const juce::Image& image)
{
    // Starts empty: top is past the last row and bottom is before the first, so only bright rows
    // move them.
    int top = image.getHeight(), bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        if (brightest (image, { 0, y, image.getWidth(), 1 }) > 128)
        {
            top = std::min (top, y);
            bottom = y;
        }
    // Half-open, so bright rows 12 through 25 give the range 12 to 26.
    return bottom < 0 ? juce::Range<int>() : juce::Range<int> (top, bottom + 1);
}

TEST_F (HintBarTest, TextSitsWholeInTheMiddleAtEveryScale)
{
    // Ending on a closing tag matters: the editor last lays out in the tag's font.
    hub().setNonAutomatableParamValue (nullptr, hintDescription, "<b>LO BOOST:</b> Simply boost");

    for (const double scale : { 0.5, 1.0, 2.0 })
    {
        ScaledEditor editor (*instance, scale);
        HintBar bar (hub());
        editor.addAndMakeVisible (bar);
        // The bar grows with the scale, giving 200 by 20, 400 by 40 and 800 by 80.
        bar.setSize (juce::roundToInt (400 * scale), juce::roundToInt (40 * scale));

        const auto rows = textRows (bar.createComponentSnapshot (bar.getLocalBounds(), true, 1.0f));
        const auto centre = bar.getHeight() / 2;
        const auto fontHeight = juce::zr_hint_bar::baseFontHeight * (float) scale;

        // The text rows must straddle the centre and cover at least 60% of the scaled font height.
        // Their midpoint must lie within a tenth of the bar height, plus one pixel, of the centre.
        EXPECT_LT (rows.getStart(), centre) << scale;
        EXPECT_GT (rows.getEnd(), centre) << scale;
        EXPECT_GE ((float) rows.getLength(), 0.6f * fontHeight) << scale << " " << rows.getStart() << ".." << rows.getEnd();
        EXPECT_NEAR ((rows.getStart() + rows.getEnd()) * 0.5, centre, 0.1 * bar.getHeight() + 1.0) << scale;
    }
}
} // namespace
