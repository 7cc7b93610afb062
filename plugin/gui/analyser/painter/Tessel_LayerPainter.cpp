#include "Tessel_LayerPainter.h"

#include "Tessel_StripFill.h"

#include <atomic>
#include <cstring>

// The rows of the area to draw are cut into strips, each drawn whole by
// whichever thread takes it next, so the threads share the work however it
// lies on the view. The message thread copies the finished strips into the
// target between its own.
class Tessel_LayerPainter::Strips : public Tessel_WorkerThreads::Job
{
public:
    Strips (Tessel_LayerPainter& p, Layers& l, juce::Graphics& t, juce::Rectangle<int> a)
        : painter (p),
          layers (l),
          target (t),
          area (a),
          underlayPixels (p.underlay, juce::Image::BitmapData::readOnly),
          numStrips ((a.getHeight() + stripRows - 1) / stripRows),
          drawn ((size_t) numStrips),
          copied ((size_t) numStrips, false)
    {
    }

    // As tall as a fill's strip: each strip's tables stay small.
    static constexpr int stripRows = Tessel_StripFill::stripRows;

    void runOnWorker (int worker) override
    {
        auto& image = painter.workerViews[(size_t) worker];
        const juce::Image::BitmapData workerPixels (image, juce::Image::BitmapData::readWrite);
        juce::Graphics g (image);
        Tessel_PathFill fill (g, workerPixels, painter.fillScratch[(size_t) worker]);
        const DrawingKit kit { fill, painter.scratch[(size_t) worker], &prepared };

        if (worker == 0)
        {
            layers.prepare (1.0f);
            prepared.signal();
        }

        for (int strip; (strip = next.fetch_add (1)) < numStrips;)
        {
            const auto rows = stripArea (strip);

            {
                juce::Graphics::ScopedSaveState state (g);

                if (g.reduceClipRegion (rows))
                {
                    // The renderer gives a path's crossings beyond a clip's
                    // right edge to the clip's last column: there the kept
                    // underlay, drawn unclipped, would differ from one drawn
                    // in this clip.
                    if (area.getRight() == underlayPixels.width)
                        copyUnderlay (workerPixels, rows);
                    else
                        layers.drawUnderlay (g);

                    layers.drawOver (kit);
                }
            }

            drawn[(size_t) strip].store (true, std::memory_order_release);

            if (worker == 0)
                copyFinishedStrips();
        }
    }

    // Message thread only.
    void copyFinishedStrips()
    {
        for (int strip = 0; strip < numStrips; ++strip)
        {
            if (copied[(size_t) strip] || ! drawn[(size_t) strip].load (std::memory_order_acquire))
                continue;

            juce::Graphics::ScopedSaveState state (target);

            if (target.reduceClipRegion (stripArea (strip)))
                target.drawImageAt (painter.opaqueView, 0, 0);

            copied[(size_t) strip] = true;
        }
    }

private:
    juce::Rectangle<int> stripArea (int strip) const
    {
        return area.withTrimmedTop (strip * stripRows).withHeight (stripRows).getIntersection (area);
    }

    void copyUnderlay (const juce::Image::BitmapData& into, juce::Rectangle<int> rows) const
    {
        const auto bytes = (size_t) rows.getWidth() * sizeof (juce::PixelARGB);

        for (auto y = rows.getY(); y < rows.getBottom(); ++y)
            std::memcpy (into.getPixelPointer (rows.getX(), y), underlayPixels.getPixelPointer (rows.getX(), y), bytes);
    }

    Tessel_LayerPainter& painter;
    Layers& layers;
    juce::Graphics& target;
    const juce::Rectangle<int> area;
    const juce::Image::BitmapData underlayPixels;
    const int numStrips;
    std::atomic<int> next { 0 };
    std::vector<std::atomic<bool>> drawn;
    std::vector<bool> copied;
    juce::WaitableEvent prepared { true };
};

Tessel_LayerPainter::Tessel_LayerPainter (int numHelpers) { setNumHelpers (numHelpers); }

void Tessel_LayerPainter::setNumHelpers (int numHelpers)
{
    runner = std::make_unique<Tessel_WorkerThreads> (numHelpers);
    workerViews.clear();
    opaqueView = {};
    kept.clear();
    scratch.assign ((size_t) runner->getNumWorkers(), {});
    fillScratch.assign ((size_t) runner->getNumWorkers(), {});
}

void Tessel_LayerPainter::paint (juce::Graphics& g, int width, int height, Layers& layers)
{
    const auto physicalScale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (physicalScale != 1.0f || drawsDirectly)
    {
        lastDrawn = g.getClipBounds();
        Tessel_PathFill fill (g);
        layers.drawUnderlay (g);
        layers.prepare (physicalScale);
        layers.drawOver ({ fill, scratch.front() });
        return;
    }

    const auto clip = g.getClipBounds().getIntersection ({ width, height });
    lastDrawn = {};

    if (clip.isEmpty())
        return;

    prepareImages (width, height, layers);
    lastDrawn = areaToDraw (clip, width);

    if (! lastDrawn.isEmpty())
    {
        Strips strips (*this, layers, g, lastDrawn);
        runner->run (strips);
        strips.copyFinishedStrips();
        keep (lastDrawn, width);
    }

    // The rest of the clip from what is kept.
    juce::RectangleList<int> rest (clip);
    rest.subtract (lastDrawn);

    if (! rest.isEmpty())
    {
        juce::Graphics::ScopedSaveState state (g);

        if (g.reduceClipRegion (rest))
            g.drawImageAt (opaqueView, 0, 0);
    }
}

juce::Rectangle<int> Tessel_LayerPainter::areaToDraw (juce::Rectangle<int> clip, int width) const
{
    // The renderer gives a path's crossings beyond a clip's sides to its
    // first and last columns, whose pixels then differ from a wider clip's:
    // a clip short of the view's sides is drawn whole, as it always was.
    if (clip.getX() > 0 || clip.getRight() < width)
        return clip;

    juce::RectangleList<int> missing (clip);
    missing.subtract (kept);

    if (missing.isEmpty())
        return {};

    const auto rows = missing.getBounds();
    return { clip.getX(), rows.getY(), clip.getWidth(), rows.getHeight() };
}

void Tessel_LayerPainter::keep (juce::Rectangle<int> drawn, int width)
{
    kept.add (drawn);

    // A side short of the view's has pixels of this clip's own (see areaToDraw).
    if (drawn.getX() > 0)
        kept.subtract (drawn.withWidth (1));

    if (drawn.getRight() < width)
        kept.subtract (drawn.withLeft (drawn.getRight() - 1));
}

void Tessel_LayerPainter::invalidateUnderlay()
{
    underlay = {};
    invalidateLayers();
}

void Tessel_LayerPainter::prepareImages (int width, int height, Layers& layers)
{
    if (pixels.isEmpty() || pixels.getWidth() != width || pixels.getHeight() != height || workerViews.empty())
    {
        pixels.setSize (width, height);
        workerViews.clear();
        kept.clear();

        for (int i = 0; i < runner->getNumWorkers(); ++i)
            workerViews.push_back (pixels.makeView());

        // Every pixel of the layers is opaque.
        opaqueView = pixels.makeOpaqueView();
    }

    if (underlay.getWidth() != width || underlay.getHeight() != height)
    {
        underlay = juce::Image (juce::Image::ARGB, width, height, false);
        juce::Graphics g (underlay);
        layers.drawUnderlay (g);
    }
}

void Tessel_LayerPainter::release()
{
    runner->stop();
    workerViews.clear();
    opaqueView = {};
    pixels.release();
    underlay = {};
    kept.clear();
}
