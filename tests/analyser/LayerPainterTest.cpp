#include "AnalyserTestSupport.h"
#include "PathPixels.h"

#include <gui/analyser/painter/Tessel_WorkerThreads.h>
#include <gui/analyser/painter/Tessel_EdgeFades.h>
#include <gui/analyser/painter/Tessel_PathFill.h>
#include <support/InvalidatedArea.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using namespace tessel::test;

namespace
{
// Opaque and translucent pixels of many colours under what is drawn, so
// that every blend has something to show.
juce::Image patterned (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF0F0A0F), 0.0f, 0.0f, juce::Colour (0xFFE0C0A0), (float) width, (float) height, false));
    g.fillRect (0, 0, width, height / 2);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x3020A0F0), 0.0f, 0.0f, juce::Colour (0xC0F02010), 0.0f, (float) height, false));
    g.fillRect (0, height / 2, width, height - height / 2);
    return image;
}

struct FillCase
{
    const char* name;
    juce::Path path;
};

std::vector<FillCase> fillCases (int width, int height)
{
    const auto spectrum = jaggedSpectrum (width, height);
    juce::Path outline;
    juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, spectrum);

    juce::Path holed;
    holed.addEllipse (20.0f, 15.0f, (float) width - 40.0f, (float) height - 30.0f);
    holed.addRoundedRectangle (60.0f, 50.0f, 90.0f, 60.0f, 12.0f);
    holed.setUsingNonZeroWinding (false);

    juce::Path outside;
    outside.addTriangle (-50.0f, -20.0f, (float) width + 80.0f, 30.5f, 40.25f, (float) height + 60.0f);

    return { { "spectrum", spectrum }, { "outline", outline }, { "even-odd with curves", holed }, { "beyond the image", outside } };
}
} // namespace

// Filled straight into the pixels, a path gives every pixel what the
// renderer's own fill gives it: same coverage, same blend.
TEST (AnalyserPixelFill, MatchesTheRenderersFillPixelForPixel)
{
    constexpr int width = 300, height = 200;
    const auto background = patterned (width, height);
    const std::array<juce::Colour, 4> colours { juce::Colour (0xBF3C323C), juce::Colour (0x805A505A), juce::Colour (0xD9969696),
                                                juce::Colour (0xFF808080) };
    const std::array<juce::Rectangle<int>, 2> clips { juce::Rectangle<int> { width, height }, { 13, 37, 250, 51 } };
    Tessel_PathFill::Scratch scratch;

    for (const auto& c : fillCases (width, height))
    {
        for (auto colour : colours)
        {
            for (auto clip : clips)
            {
                SCOPED_TRACE (juce::String (c.name) + ", colour " + colour.toString() + ", clip " + clip.toString());

                auto expected = background.createCopy();
                {
                    juce::Graphics g (expected);
                    g.reduceClipRegion (clip);
                    g.setColour (colour);
                    g.fillPath (c.path);
                }

                auto direct = background.createCopy();
                {
                    const juce::Image::BitmapData pixels (direct, juce::Image::BitmapData::readWrite);
                    juce::Graphics g (direct);
                    g.reduceClipRegion (clip);
                    Tessel_PathFill fill (g, pixels, scratch);
                    fill.setColour (colour);
                    fill.fill (c.path);
                }

                EXPECT_EQ (differingPixels (expected, direct), 0);
            }
        }
    }
}

// The fades blended from their captured colours are the mask's own drawing.
TEST (AnalyserEdgeFades, MatchTheMasksOwnDrawing)
{
    constexpr int width = 300, height = 200;
    const auto background = patterned (width, height);

    const auto mask = [] (bool left, bool top, bool right, bool bottom, int offset, int fade) {
        juce::ZrGradientMask m;
        m.colour = juce::Colour (0xFF181419);
        m.leftEnabled = left;
        m.topEnabled = top;
        m.rightEnabled = right;
        m.bottomEnabled = bottom;
        m.leftOffset = offset;
        m.rightOffset = offset / 2;
        m.topOffset = offset / 3;
        m.leftFadeSize = m.rightFadeSize = m.topFadeSize = m.bottomFadeSize = fade;
        m.width = width;
        m.height = height;
        m.updateGradients();
        return m;
    };

    struct Case
    {
        const char* name;
        juce::ZrGradientMask mask;
    };

    const Case cases[] {
        { "left and bottom, as the analyser", mask (true, false, false, true, 30, 80) },
        { "every edge, corners covered twice", mask (true, true, true, true, 24, 50) },
        { "fades longer than the view", mask (true, false, false, true, 0, 400) },
        { "no edge", mask (false, false, false, false, 30, 80) },
    };

    const std::array<juce::Rectangle<int>, 2> areas { juce::Rectangle<int> { width, height }, { 7, 90, 211, 64 } };

    for (const auto& c : cases)
    {
        Tessel_EdgeFades fades;
        fades.capture (c.mask);

        for (auto area : areas)
        {
            SCOPED_TRACE (juce::String (c.name) + ", area " + area.toString());

            auto expected = background.createCopy();
            {
                juce::Graphics g (expected);
                g.reduceClipRegion (area);
                c.mask.drawMask (g);
            }

            auto blended = background.createCopy();
            fades.blendInto (juce::Image::BitmapData (blended, juce::Image::BitmapData::readWrite), area);

            EXPECT_EQ (differingPixels (expected, blended), 0);
        }
    }
}

// Every worker runs once per run, each on a thread of its own, worker 0
// on the caller; runs after a stop start the helpers again.
TEST (AnalyserWorkerThreads, RunsEachWorkerOnceOnItsOwnThread)
{
    struct Recorder : Tessel_WorkerThreads::Job
    {
        void runOnWorker (int worker) override
        {
            const std::scoped_lock lock (mutex);
            workers.push_back (worker);
            threads.insert (std::this_thread::get_id());

            if (worker == 0)
                callerRanWorkerZero = std::this_thread::get_id() == caller;
        }

        std::mutex mutex;
        std::vector<int> workers;
        std::set<std::thread::id> threads;
        std::thread::id caller = std::this_thread::get_id();
        bool callerRanWorkerZero = false;
    };

    for (int helpers : { 0, 1, 3 })
    {
        SCOPED_TRACE (helpers);
        Tessel_WorkerThreads runner (helpers);
        ASSERT_EQ (runner.getNumWorkers(), helpers + 1);

        for (int run = 0; run < 40; ++run)
        {
            if (run == 20)
                runner.stop();

            Recorder recorder;
            runner.run (recorder);
            std::sort (recorder.workers.begin(), recorder.workers.end());

            std::vector<int> expected ((size_t) helpers + 1);
            std::iota (expected.begin(), expected.end(), 0);
            EXPECT_EQ (recorder.workers, expected);
            EXPECT_EQ (recorder.threads.size(), (size_t) helpers + 1);
            EXPECT_TRUE (recorder.callerRanWorkerZero);
        }
    }
}

namespace
{
// The analyser view with spectra drawn from uneven noise, like the
// benchmark's frames, at a size and scale of the window.
class AnalyserLayersTest : public AnalyserFixture
{
protected:
    std::unique_ptr<Tessel_FftAnalyserView> viewWithSpectra (int scale, int height)
    {
        setting (ParamData::scaleFactor, (double) scale);
        setting (ParamData::analyserOnOff, true);
        setting (ParamData::mouseOverChart, true);
        setting (ParamData::chartCursorXYCoord, juce::Array<juce::var> { 300.0 * scale, 100.0 * scale });
        auto view = makeView (1332 * scale, height);
        view->setVisible (true);

        auto& builder = view->getChartBuilder();
        builder.prepareToDraw (48000, 2048, 2);
        builder.setEngagedBus (0, true);
        builder.setEngagedBus (1, true);
        drawSpectra (*view, 11);
        return view;
    }

    // Runs body on a view with spectra at each of the window's scales.
    void forEachScale (const std::function<void (int scale, Tessel_FftAnalyserView& view)>& body)
    {
        for (auto [scale, height] : { std::pair { 1, 296 }, std::pair { 2, 788 } })
        {
            body (scale, *viewWithSpectra (scale, height));
            setting (ParamData::scaleFactor, 1.0);
        }
    }

    // Enough frames for the curves to settle on the spectra, raised by
    // lift pixels.
    static void drawSpectra (Tessel_FftAnalyserView& view, juce::int64 seed, float lift = 0.0f)
    {
        juce::Random random (seed);
        std::vector<juce::AudioBuffer<float>> spectra;

        for (int bus = 0; bus < 2; ++bus)
        {
            spectra.emplace_back (1, 4096);
            spectra.back().clear();

            for (int i = 0; i < 1024; ++i)
                spectra.back().setSample (0, i, (float) view.getHeight() * (0.2f + 0.6f * random.nextFloat()) - lift);
        }

        for (int frame = 0; frame < 30; ++frame)
            view.getChartBuilder().drawFrame (spectra);
    }

    static juce::Image paint (Tessel_FftAnalyserView& view, juce::Image::PixelFormat format, juce::Rectangle<int> clip,
                              juce::Point<int> origin = {})
    {
        juce::Image image (format, view.getWidth() + origin.x, view.getHeight() + origin.y, true);
        juce::Graphics g (image);
        g.setOrigin (origin);
        g.reduceClipRegion (clip);
        view.paintEntireComponent (g, true);
        return image;
    }
};
} // namespace

// The layers drawn through the view's own image, shared between threads in
// any way, give every pixel the view's direct drawing gives it: at both
// scales, clipped or not, into either kind of window image.
TEST_F (AnalyserLayersTest, ThroughTheImageEveryPixelIsTheDirectDrawings)
{
    forEachScale ([&] (int scale, Tessel_FftAnalyserView& view) {
        auto& painter = view.getLayerPainter();
        const auto w = view.getWidth(), h = view.getHeight();
        const std::array<juce::Rectangle<int>, 3> clips { juce::Rectangle<int> { w, h }, { 17, 29, w / 2 + 3, h / 2 + 41 }, { 0, h - 70, w, 70 } };

        for (auto format : { juce::Image::ARGB, juce::Image::RGB })
        {
            for (auto clip : clips)
            {
                painter.setDrawsDirectly (true);
                const auto direct = paint (view, format, clip);
                painter.setDrawsDirectly (false);

                for (int helpers : { 0, 1, 2 })
                {
                    SCOPED_TRACE ("scale " + juce::String (scale) + (format == juce::Image::RGB ? ", RGB" : ", ARGB")
                                  + ", clip " + clip.toString() + ", helpers " + juce::String (helpers));
                    painter.setNumHelpers (helpers);
                    EXPECT_EQ (differingPixels (direct, paint (view, format, clip)), 0);
                }
            }
        }
    });
}

// Only the cursor moved: the repaint copies what the view kept of its
// layers and draws no more than the kept image lacks. Every pixel is what a
// repaint drawing all the layers gives, at both scales, whatever parts of
// the view the repaints before covered (a clip short of the view's sides
// draws its own first and last columns).
TEST_F (AnalyserLayersTest, ACursorOnlyRepaintCopiesTheKeptLayersPixelForPixel)
{
    forEachScale ([&] (int scale, Tessel_FftAnalyserView& view) {
        auto& painter = view.getLayerPainter();
        const auto w = view.getWidth(), h = view.getHeight();
        const juce::Rectangle<int> whole { w, h }, inner { 17, 29, w / 2 + 3, h / 2 + 41 }, bottom { 0, h - 70, w, 70 },
            top { 0, 0, w, h / 2 }, right { w / 3, 10, w - w / 3, h / 2 };

        struct Case
        {
            const char* name;
            std::vector<juce::Rectangle<int>> kept;
            juce::Rectangle<int> clip, drawnAtMost;
        };

        const Case cases[] {
            { "all kept", { whole }, whole, {} },
            { "a strip of what is kept", { whole }, bottom, {} },
            { "half kept", { top }, whole, whole.withTrimmedTop (h / 2) },
            { "kept in two parts", { top, bottom }, whole, { 0, h / 2, w, h - 70 - h / 2 } },
            { "kept short of the view's sides", { inner }, whole, whole },
            { "kept over a clip short of the view's sides", { top, right }, whole, whole.withTrimmedTop (right.getY()) },
            { "kept apart from the clip", { bottom }, top, top },
            { "a clip short of the view's sides", { whole }, inner, inner },
            { "both short of the view's sides", { inner }, right, right },
        };

        auto cursorX = 50.0;
        auto format = juce::Image::RGB;

        for (const auto& c : cases)
        {
            // The two kinds of window image in turn.
            format = format == juce::Image::RGB ? juce::Image::ARGB : juce::Image::RGB;
            SCOPED_TRACE ("scale " + juce::String (scale) + (format == juce::Image::RGB ? ", RGB, " : ", ARGB, ") + c.name);
            painter.invalidateLayers();

            for (auto kept : c.kept)
                paint (view, format, kept);

            cursorX += 37.0 * scale;
            setting (ParamData::chartCursorXYCoord, juce::Array<juce::var> { cursorX, 60.0 * scale });
            const auto copied = paint (view, format, c.clip);
            const auto drawn = painter.getLastDrawnArea();

            painter.invalidateLayers();
            EXPECT_EQ (differingPixels (paint (view, format, c.clip), copied), 0);
            EXPECT_TRUE (c.drawnAtMost.isEmpty() ? drawn.isEmpty() : c.drawnAtMost.contains (drawn)) << drawn.toString();
        }
    });
}

// A steady tone: the spectra come again each refresh a little apart, by
// less than the view takes for a move. The curves on screen stay as they
// were shown, so a cursor repaint copies the kept layers, and every pixel
// is what a repaint drawing all the layers of the shown curves gives.
TEST_F (AnalyserLayersTest, ACursorRepaintOverASteadySpectrumCopiesTheKeptLayers)
{
    forEachScale ([&] (int scale, Tessel_FftAnalyserView& view) {
        auto& painter = view.getLayerPainter();
        const auto whole = view.getLocalBounds();
        paint (view, juce::Image::RGB, whole);

        for (int move = 1; move <= 4; ++move)
        {
            SCOPED_TRACE ("scale " + juce::String (scale) + ", move " + juce::String (move));
            drawSpectra (view, 11, move % 2 == 1 ? 0.9f * Tessel_ShownPaths::tolerancePx : 0.0f);
            setting (ParamData::chartCursorXYCoord, juce::Array<juce::var> { (100.0 + 37.0 * move) * scale, 60.0 * scale });
            const auto copied = paint (view, juce::Image::RGB, whole);
            EXPECT_TRUE (painter.getLastDrawnArea().isEmpty()) << painter.getLastDrawnArea().toString();

            painter.invalidateLayers();
            EXPECT_EQ (differingPixels (paint (view, juce::Image::RGB, whole), copied), 0);
        }
    });
}

// A pointer move asks for the readout's old and new places only, and
// painting just those over what the window shows leaves every pixel as a
// whole repaint gives it.
TEST_F (AnalyserLayersTest, APointerMoveRepaintsWhereTheReadoutWasAndIs)
{
    forEachScale ([&] (int scale, Tessel_FftAnalyserView& view) {
        const auto w = view.getWidth(), h = view.getHeight();
        auto* invalidated = new InvalidatedArea (view.getLocalBounds());
        view.setCachedComponentImage (invalidated);

        const auto moveTo = [this] (double x, double y) {
            return [this, x, y] { setting (ParamData::chartCursorXYCoord, juce::Array<juce::var> { x, y }); };
        };

        const std::pair<const char*, std::function<void()>> steps[] {
            { "a small move", moveTo (310.0 * scale, 104.0 * scale) },
            { "a jump", moveTo (w - 40.0, h - 30.0) },
            { "to the top left corner", moveTo (0.0, 0.0) },
            { "to the bottom right corner", moveTo (w, h) },
            { "beyond the view", moveTo (w + 500.0, -300.0) },
            { "the pointer leaves", [this] { setting (ParamData::mouseOverChart, false); } },
            { "a move while away", moveTo (200.0 * scale, 50.0 * scale) },
            { "the pointer comes back", [this] { setting (ParamData::mouseOverChart, true); } },
        };

        auto window = paint (view, juce::Image::RGB, view.getLocalBounds());
        invalidated->take();

        for (const auto& [name, apply] : steps)
        {
            SCOPED_TRACE ("scale " + juce::String (scale) + ", " + name);
            apply();
            const auto area = invalidated->take();

            {
                juce::Graphics g (window);
                g.reduceClipRegion (area);
                view.paintEntireComponent (g, true);
            }

            EXPECT_EQ (differingPixels (paint (view, juce::Image::RGB, view.getLocalBounds()), window), 0);

            juce::int64 pixels = 0;

            for (auto r : area)
                pixels += (juce::int64) r.getWidth() * r.getHeight();

            EXPECT_LT (pixels, (juce::int64) w * h / 4);
        }

        view.setCachedComponentImage (nullptr);
    });
}

// Whatever changes the layers is drawn at the next repaint, not copied from
// what was kept.
TEST_F (AnalyserLayersTest, WhatChangesTheLayersIsDrawnAgain)
{
    struct Change
    {
        const char* name;
        std::function<void (Tessel_FftAnalyserView&)> apply;
    };

    const Change changes[] {
        { "the spectra moved", [] (auto& view) { drawSpectra (view, 12); } },
        { "the curves started again", [] (auto& view) { view.getChartBuilder().resetCurves(); } },
        { "a spectrum hidden", [this] (auto&) { setting (ParamData::analyserChannel, 1); } },
        { "the grid", [] (auto& view) {
             view.getRuller().setChartGainRange ({ -24.0f, 24.0f });
             view.getRuller().markScaleDirty();
         } },
        { "the size", [] (auto& view) { view.setSize (view.getWidth() - 100, view.getHeight() - 30); } },
    };

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        setting (ParamData::analyserChannel, 2);
        auto view = viewWithSpectra (1, 296);
        paint (*view, juce::Image::RGB, view->getLocalBounds());

        change.apply (*view);
        auto& painter = view->getLayerPainter();
        painter.setDrawsDirectly (true);
        const auto full = paint (*view, juce::Image::RGB, view->getLocalBounds());
        painter.setDrawsDirectly (false);

        EXPECT_EQ (differingPixels (full, paint (*view, juce::Image::RGB, view->getLocalBounds())), 0);
    }
}

namespace
{
// Layers of spectra without the view around them: an opaque background with
// a thin line, a translucent fill and an outline made by prepare().
struct SpectrumLayers : Tessel_LayerPainter::Layers
{
    SpectrumLayers (int width, int height) : spectrum (jaggedSpectrum (width, height)) {}

    void drawUnderlay (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xFF0F0A0F));
        g.setColour (juce::Colour (0xFF575757));
        g.fillRect (juce::Rectangle<float> (0.0f, 40.4f, 5000.0f, 0.23f));
    }

    void prepare (float scale) override
    {
        stroke.prepare (spectrum, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt), scale);
    }

    void drawOver (const Tessel_LayerPainter::DrawingKit& kit) override
    {
        kit.fill.setColour (juce::Colour (0x805A505A));
        kit.fill.fill (spectrum);
        kit.fill.setColour (juce::Colour (0xD9969696));
        kit.waitUntilPrepared();
        stroke.fillPrepared (kit.fill, kit.scratch);
    }

    juce::Path spectrum;
    Tessel_OrderedStroke stroke;
};
} // namespace

// Drawn into a window's image below other parts, the layers keep the pixels
// of the view's own repaint, whose image starts at the view: the image they
// go through has the view's coordinates. (Drawn directly at another offset,
// the renderer's shifted path crossings may round apart in a few pixels.)
TEST (AnalyserLayerPainter, DrawsWhatTheViewsOwnRepaintDrawsAtAnyOffset)
{
    constexpr int width = 900, height = 300;
    SpectrumLayers layers (width, height);
    Tessel_LayerPainter painter (1);

    const auto paint = [&] (juce::Point<int> origin, bool direct) {
        juce::Image image (juce::Image::RGB, width + origin.x, height + origin.y, true);
        juce::Graphics g (image);
        g.setOrigin (origin);
        g.reduceClipRegion (0, 0, width, height);
        painter.setDrawsDirectly (direct);
        painter.invalidateLayers();
        painter.paint (g, width, height, layers);
        return image.getClippedImage ({ origin.x, origin.y, width, height });
    };

    const auto ownRepaint = paint ({}, true);

    for (auto origin : { juce::Point<int> { 0, 220 }, { 37, 441 }, { 0, 1577 } })
    {
        SCOPED_TRACE (origin.toString());
        EXPECT_EQ (differingPixels (ownRepaint, paint (origin, false)), 0);
    }
}

namespace
{
// The spectrum layers over a grid of thin lines filled as one path, like the
// view's ruler: the renderer gives a clip's first and last columns pixels of
// their own there.
struct GridSpectrumLayers : SpectrumLayers
{
    GridSpectrumLayers (int width, int height) : SpectrumLayers (width, height)
    {
        for (float y = 10.3f; y < (float) height; y += 37.0f)
            grid.addRectangle (0.0f, y, (float) width, 0.23f);

        for (float x = 3.9f; x < (float) width; x += 41.13f)
            grid.addRectangle (x, 0.0f, 0.23f, (float) height);
    }

    void drawUnderlay (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xFF0F0A0F));
        g.setColour (juce::Colour (0xFF575757));
        g.fillPath (grid);
    }

    juce::Path grid;
};
} // namespace

// Repaints of changing clips from what the painter kept, with the layers
// changing now and then: no pixel is stale or missing, each is what a
// repaint drawing all the layers of that clip gives.
TEST (AnalyserLayerPainter, RepaintsFromWhatItKeptWithoutStaleOrMissingPixels)
{
    constexpr int width = 900, height = 300;
    juce::Random random (5);

    const auto randomClip = [&random] {
        const auto x = random.nextBool() ? 0 : random.nextInt (width - 1);
        const auto y = random.nextInt (height - 1);
        const auto right = random.nextBool() ? width : x + 1 + random.nextInt (width - x);
        return juce::Rectangle<int> (x, y, right - x, 1 + random.nextInt (height - y));
    };

    for (int helpers : { 0, 2 })
    {
        GridSpectrumLayers layers (width, height);
        Tessel_LayerPainter painter (helpers), drawingAll (helpers);

        const auto paint = [&] (Tessel_LayerPainter& p, juce::Rectangle<int> clip) {
            juce::Image image (juce::Image::RGB, width, height, true);
            juce::Graphics g (image);
            g.reduceClipRegion (clip);
            p.paint (g, width, height, layers);
            return image;
        };

        for (int repaint = 0; repaint < 80; ++repaint)
        {
            if (repaint % 20 == 19)
            {
                layers.spectrum.applyTransform (juce::AffineTransform::translation (3.0f, -1.5f));
                painter.invalidateLayers();
            }

            const auto clip = randomClip();
            SCOPED_TRACE ("helpers " + juce::String (helpers) + ", repaint " + juce::String (repaint) + ", clip " + clip.toString());
            drawingAll.invalidateLayers();
            EXPECT_EQ (differingPixels (paint (drawingAll, clip), paint (painter, clip)), 0);
        }
    }
}
