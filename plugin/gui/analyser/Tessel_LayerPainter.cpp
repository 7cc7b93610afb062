#include "Tessel_LayerPainter.h"

#include "Tessel_BandedFill.h"

#include <atomic>
#include <cstring>

// The rows of the area to draw are cut into chunks, each drawn whole by
// whichever thread takes it next, so the threads share the work however it
// lies on the view. The message thread copies the finished chunks into the
// target between its own.
class Tessel_LayerPainter::Chunks : public Tessel_BandRunner::Job
{
public:
    Chunks (Tessel_LayerPainter& p, Layers& l, juce::Graphics& t, juce::Rectangle<int> a)
        : painter (p),
          layers (l),
          target (t),
          area (a),
          underlayPixels (p.underlay, juce::Image::BitmapData::readOnly),
          numChunks ((a.getHeight() + chunkRows - 1) / chunkRows),
          drawn ((size_t) numChunks),
          copied ((size_t) numChunks, false)
    {
    }

    // As tall as a fill's band: each chunk's tables stay small.
    static constexpr int chunkRows = Tessel_BandedFill::bandRows;

    void runBand (int band) override
    {
        auto& image = painter.views[(size_t) band];
        const juce::Image::BitmapData bandPixels (image, juce::Image::BitmapData::readWrite);
        juce::Graphics g (image);
        Tessel_PathFill fill (g, bandPixels, painter.fillScratch[(size_t) band]);
        const Band drawing { fill, painter.scratch[(size_t) band], &prepared };

        if (band == 0)
        {
            layers.prepare (1.0f);
            prepared.signal();
        }

        for (int chunk; (chunk = next.fetch_add (1)) < numChunks;)
        {
            const auto rows = chunkArea (chunk);

            {
                juce::Graphics::ScopedSaveState state (g);

                if (g.reduceClipRegion (rows))
                {
                    // The renderer gives a path's crossings beyond a clip's
                    // right edge to the clip's last column: there the kept
                    // underlay, drawn unclipped, would differ from one drawn
                    // in this clip.
                    if (area.getRight() == underlayPixels.width)
                        copyUnderlay (bandPixels, rows);
                    else
                        layers.drawUnderlay (g);

                    layers.drawOver (drawing);
                }
            }

            drawn[(size_t) chunk].store (true, std::memory_order_release);

            if (band == 0)
                copyFinishedChunks();
        }
    }

    // Message thread only.
    void copyFinishedChunks()
    {
        for (int chunk = 0; chunk < numChunks; ++chunk)
        {
            if (copied[(size_t) chunk] || ! drawn[(size_t) chunk].load (std::memory_order_acquire))
                continue;

            juce::Graphics::ScopedSaveState state (target);

            if (target.reduceClipRegion (chunkArea (chunk)))
                target.drawImageAt (painter.views.back(), 0, 0);

            copied[(size_t) chunk] = true;
        }
    }

private:
    juce::Rectangle<int> chunkArea (int chunk) const
    {
        return area.withTrimmedTop (chunk * chunkRows).withHeight (chunkRows).getIntersection (area);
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
    const int numChunks;
    std::atomic<int> next { 0 };
    std::vector<std::atomic<bool>> drawn;
    std::vector<bool> copied;
    juce::WaitableEvent prepared { true };
};

Tessel_LayerPainter::Tessel_LayerPainter (int numHelpers) { setNumHelpers (numHelpers); }

void Tessel_LayerPainter::setNumHelpers (int numHelpers)
{
    runner = std::make_unique<Tessel_BandRunner> (numHelpers);
    views.clear();
    kept.clear();
    scratch.assign ((size_t) runner->getNumBands(), {});
    fillScratch.assign ((size_t) runner->getNumBands(), {});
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
        Chunks chunks (*this, layers, g, lastDrawn);
        runner->run (chunks);
        chunks.copyFinishedChunks();
        keep (lastDrawn, width);
    }

    // The rest of the clip from what is kept.
    juce::RectangleList<int> rest (clip);
    rest.subtract (lastDrawn);

    if (! rest.isEmpty())
    {
        juce::Graphics::ScopedSaveState state (g);

        if (g.reduceClipRegion (rest))
            g.drawImageAt (views.back(), 0, 0);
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
    if (pixels.isEmpty() || pixels.getWidth() != width || pixels.getHeight() != height || views.empty())
    {
        pixels.setSize (width, height);
        views.clear();
        kept.clear();

        for (int i = 0; i < runner->getNumBands(); ++i)
            views.push_back (pixels.makeView());

        // Every pixel of the layers is opaque.
        views.push_back (pixels.makeOpaqueView());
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
    views.clear();
    pixels.release();
    underlay = {};
    kept.clear();
}
