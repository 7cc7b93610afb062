/*
 * Tests the chart's per-band value boxes, which show one channel's parameters as text rows and
 * write typed values back through the parameter hub. The cases cover the shown formats and
 * channel, and how typed text is read, scaled, clamped and snapped before being written inside one
 * gesture. They also cover what is left alone on refused, escaped, unchanged or overtaken edits,
 * and the box's layout, click handling and painting.
 */
#include "ChartTestSupport.h"

#include <gui/chart/ChartBandParts.h>

#include <functional>
#include <memory>

namespace
{
using namespace tessel::test;
using namespace ParamData;

// In the band table's order.
enum class Box
{
    lob,
    loc,
    hib,
    hic
};

std::unique_ptr<ChartTextBox> makeBox (Box type, TesselParamsManager& hub, int channel)
{
    // The cast relies on Box listing the bands in ChartBands::Index order.
    return ChartBandParts::makeValueBox ((ChartBands::Index) type, hub, channel);
}

// Types into a row's editor and presses Enter.
void type (ChartTextBox& box, int row, const juce::String& text)
{
    auto* label = box.getRow (row);
    // hideEditor(false) keeps the typed text, so the row acts on it as on Enter. A failed ASSERT
    // returns only from this helper, and the calling test goes on.
    label->showEditor();
    ASSERT_NE (label->getCurrentTextEditor(), nullptr);
    label->getCurrentTextEditor()->setText (text, false);
    label->hideEditor (false);
}

class ValueBox : public ChartFixture
{};
} // namespace

TEST_F (ValueBox, ShowsItsBandsValuesInTheirFormatsOnItsOwnChannel)
{
    hub().setParamValue (nullptr, hiBoostKHzCh2, 28000.0f);
    hub().setParamValue (nullptr, hiBoostCurveCh2, 10.0f);
    hub().setParamValue (nullptr, loHzCh1, 60.0f);

    // Channel 1 is the second channel, so this box reads the Ch2 ids. Its amount row shows 0.0
    // because HI BOOST Ch2 is untouched.
    PassiveHibChartTextBox hib (hub(), 1);
    ASSERT_EQ (hib.getNumRows(), 3);
    EXPECT_EQ (hib.getRow (0)->getText(), "28.0 kHz");
    EXPECT_EQ (hib.getRow (1)->getText(), "0.0");
    EXPECT_EQ (hib.getRow (2)->getText(), "10.0 BW");
    EXPECT_EQ (hib.getRow (0)->getJustificationType(), juce::Justification::centredBottom);
    EXPECT_EQ (hib.getRow (1)->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (hib.getRow (2)->getJustificationType(), juce::Justification::centredTop);

    PassiveLobChartTextBox lob (hub(), 0);
    EXPECT_EQ (lob.getRow (0)->getText(), "60.0 Hz");
    hub().setParamValue (nullptr, loBoostCh1, 5.5f);
    EXPECT_EQ (lob.getRow (1)->getText(), "5.5");
    hub().setParamValue (nullptr, loBoostCh2, 3.0f);
    EXPECT_EQ (lob.getRow (1)->getText(), "5.5") << "the other channel is not its own";
}

TEST_F (ValueBox, ATypedValueIsReadScaledSnappedShownAndWritten)
{
    struct Case
    {
        const char* name;
        Box box;
        int row;
        int id;
        const char* text;
        bool quantize;
        float stored;
        const char* shown;
    };
    // Frequency text under 30 counts as kHz and anything else as Hz, and the result is then held
    // inside the selector: 29 becomes 29 kHz and stops at 20 kHz, while 30 stays 30 Hz and rises
    // to 5 kHz. Amounts clamp at 10, arithmetic is evaluated, and snapping moves 4.6 to 4.4 when
    // quantised, while HI CUT turns 5 into 5.1 even without quantising.
    const Case cases[] {
        { "kHz with unit", Box::hib, 0, hiBoostKHzCh1, "3 kHz", false, 3000.0f, "3.0 kHz" },
        { "below 30 counts as kHz", Box::hic, 0, hiCutKHzCh1, "29", false, 20000.0f, "20.0 kHz" },
        { "30 stays hertz", Box::hic, 0, hiCutKHzCh1, "30", false, 5000.0f, "5.0 kHz" },
        { "10 is 10 kHz", Box::hic, 0, hiCutKHzCh1, "10", false, 10000.0f, "10.0 kHz" },
        { "10000 is the same", Box::hic, 0, hiCutKHzCh1, "10000", false, 10000.0f, "10.0 kHz" },
        { "decimal comma in kHz", Box::lob, 0, loHzCh1, "0,1 kHz", false, 100.0f, "100.0 Hz" },
        { "LO CUT box LO Hz", Box::loc, 0, loHzCh1, "60", false, 60.0f, "60.0 Hz" },
        { "above the range", Box::lob, 1, loBoostCh1, "12", false, 10.0f, "10.0" },
        { "arithmetic", Box::lob, 1, loBoostCh1, "2*2", false, 4.0f, "4.0" },
        { "quantised knob snaps to a position", Box::loc, 1, loCutCh1, "4.6", true, 4.4f, "4.4" },
        { "curve with its unit", Box::hib, 2, hiBoostCurveCh1, "2 bw", false, 2.0f, "2.0 BW" },
        { "HI CUT keeps its positions", Box::hic, 1, hiCutCh1, "5", false, 5.1f, "5.1" },
    };

    for (const auto& c : cases)
    {
        hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, c.quantize);
        auto box = makeBox (c.box, hub(), 0);
        // The log is created after the box, so it counts only what the typing causes.
        HubLog log (hub(), { c.id }, {});

        type (*box, c.row, c.text);

        EXPECT_FLOAT_EQ (hub().getParamValue (c.id), c.stored) << c.name;
        EXPECT_EQ (box->getRow (c.row)->getText(), c.shown) << c.name;
        // The one value, inside one whole gesture of its own.
        EXPECT_EQ (log.count ("value"), 1) << c.name;
        EXPECT_EQ (log.count ("begin"), 1) << c.name;
        EXPECT_EQ (log.count ("end"), 1) << c.name;
        EXPECT_EQ (log.entries.front(), "begin " + std::to_string (c.id)) << c.name;
        EXPECT_EQ (log.entries.back(), "end " + std::to_string (c.id)) << c.name;
        // Restoring the default keeps one case's value from becoming the next case's starting
        // point.
        hub().setParamValue (nullptr, c.id, paramDefault[c.id]);
    }
}

TEST_F (ValueBox, ARefusedTextPutsTheValueBackAndWritesNothing)
{
    hub().setParamValue (nullptr, hiBoostCh1, 6.2f);
    PassiveHibChartTextBox box (hub(), 0);
    HubLog log (hub(), { hiBoostCh1 }, {});

    // Unreadable text, empty text and a number with two points are all refused, and the row shows
    // the stored 6.2 again.
    for (const char* text : { "abc", "", "1.5.2" })
    {
        type (box, 1, text);
        EXPECT_EQ (box.getRow (1)->getText(), "6.2") << text;
    }

    EXPECT_TRUE (log.entries.empty());
    EXPECT_FLOAT_EQ (hub().getParamValue (hiBoostCh1), 6.2f);
}

TEST_F (ValueBox, EscapeOrAnUnchangedTextWritesNothing)
{
    PassiveLobChartTextBox box (hub(), 0);
    HubLog log (hub(), { loHzCh1 }, {});

    // hideEditor(true) throws the typed 60 away. The second edit types back exactly the shown
    // text, and neither edit reaches the hub.
    box.getRow (0)->showEditor();
    box.getRow (0)->getCurrentTextEditor()->setText ("60", false);
    box.getRow (0)->hideEditor (true);

    type (box, 0, box.getRow (0)->getText());
    EXPECT_TRUE (log.entries.empty());
    EXPECT_EQ (box.getRow (0)->getText(), "20.0 Hz");
}

TEST_F (ValueBox, AChangeFromOutsideWhileEditingClosesTheEditor)
{
    PassiveHicChartTextBox box (hub(), 1);
    box.getRow (1)->showEditor();
    box.getRow (1)->getCurrentTextEditor()->setText ("9", false);
    ASSERT_TRUE (box.isAnyRowBeingEdited());

    // The outside write closes the editor without taking its typed 9.
    hub().setParamValue (nullptr, hiCutCh2, 3.7f);

    EXPECT_FALSE (box.isAnyRowBeingEdited());
    EXPECT_EQ (box.getRow (1)->getText(), "3.7");
    EXPECT_FLOAT_EQ (hub().getParamValue (hiCutCh2), 3.7f);
}

TEST_F (ValueBox, LaysOutItsRowsByScaleAndKeepsTheFirstBackground)
{
    PassiveHibChartTextBox first (hub(), 0);
    // The background is held in JUCE's image cache under code 35, and it is made only once the box
    // has a size. At width 85 it is 170 pixels wide.
    EXPECT_FALSE (juce::ImageCache::getFromHashCode (35).isValid()) << "no picture before a size";

    first.setSize (85, 54);
    // Three rows share the 54-pixel height, 18 each, so row 2 starts at 36.
    EXPECT_EQ (first.getRow (2)->getBounds(), juce::Rectangle<int> (0, 36, 85, 18));
    EXPECT_FLOAT_EQ (first.getRow (0)->getFont().getHeight(), 12.0f);
    const auto picture = juce::ImageCache::getFromHashCode (35);
    ASSERT_TRUE (picture.isValid());
    EXPECT_EQ (picture.getWidth(), 170);

    // At scale 2 the font doubles, but the cache still holds the first box's pixels.
    hub().setNonAutomatableParamValue (nullptr, scaleFactor, 2.0);
    PassiveHibChartTextBox second (hub(), 1);
    second.setSize (170, 108);
    EXPECT_FLOAT_EQ (second.getRow (1)->getFont().getHeight(), 24.0f);
    EXPECT_EQ (juce::ImageCache::getFromHashCode (35).getPixelData(), picture.getPixelData());

    PassiveLocChartTextBox twoRows (hub(), 0);
    // The two-row LO CUT box splits 72 pixels into 36 each.
    twoRows.setSize (170, 72);
    EXPECT_EQ (twoRows.getRow (1)->getBounds(), juce::Rectangle<int> (0, 36, 170, 36));
}

TEST_F (ValueBox, PassesClicksThroughAndHidesWhenAddedToTheChart)
{
    PassiveLocChartTextBox box (hub(), 0);
    juce::Component chart;
    box.setVisible (true);
    chart.addChildComponent (box);
    // Being added to the chart hides the box even after setVisible(true). It takes no clicks, for
    // itself or for its rows.
    EXPECT_FALSE (box.isVisible());

    bool self = true, children = true;
    box.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

TEST_F (ValueBox, PaintsItsPlateBehindTheRows)
{
    PassiveLobChartTextBox box (hub(), 0);
    box.setSize (85, 36);

    // The chart may leave any colour set before the box paints; the plate
    // keeps its own opacity whatever it was.
    for (auto before : { juce::Colours::black, juce::Colours::white.withAlpha (0.1f) })
    {
        juce::Image plate (juce::Image::ARGB, 85, 36, true);
        {
            juce::Graphics g (plate);
            g.setColour (before);
            box.paintEntireComponent (g, true);
        }

        // The plate is dark grey, three quarters opaque; the corners stay clear.
        const auto middle = plate.getPixelAt (6, 18);
        EXPECT_NEAR (middle.getFloatAlpha(), 0.75f, 0.05f) << before.toString();
        EXPECT_NEAR (middle.getRed(), 0x24, 8) << before.toString();
        EXPECT_EQ (plate.getPixelAt (0, 0).getAlpha(), 0) << before.toString();
    }

    juce::Image image (juce::Image::ARGB, 85, 36, true);
    {
        juce::Graphics g (image);
        box.paintEntireComponent (g, true);
    }

    // Some of the light text is drawn in the middle of each row.
    auto brightestIn = [&] (juce::Rectangle<int> area) {
        int best = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                best = juce::jmax (best, (int) (image.getPixelAt (x, y).getBrightness() * 255.0f));
        return best;
    };
    // These areas sit in the middle of rows 0 and 1 of the 36-pixel box. A value above 150 means
    // some light text was drawn there.
    EXPECT_GT (brightestIn ({ 20, 2, 45, 16 }), 150);
    EXPECT_GT (brightestIn ({ 30, 19, 25, 14 }), 150);
}
