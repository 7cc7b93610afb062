#pragma once

#include "Tessel_WorkerThreads.h"
#include "Tessel_PathFill.h"
#include "Tessel_SharedPixels.h"

#include <TesselModules.h>

#include <vector>

// Paints an opaque view's layers through an image of its own, cut into
// strips of rows that the message thread and helper threads draw side by
// side, each strip copied into the view's Graphics as soon as it is done.
// The layers that change only with the size are drawn once and copied into
// each strip; path fills go straight into the image's pixels. The image is
// kept: until the view says its layers changed, a paint copies what the image
// already holds and draws only what it lacks. Every pixel is what the view's
// own Graphics would give it at the same place. Helpers touch only the image
// and what the layers read; the message thread alone touches components.
class Tessel_LayerPainter
{
public:
    // What one thread draws a strip with.
    struct DrawingKit
    {
        Tessel_PathFill& fill; // its Graphics is clipped to the strip
        juce::Path& scratch;
        juce::WaitableEvent* prepared = nullptr;

        // Returns once Layers::prepare has run.
        void waitUntilPrepared() const
        {
            if (prepared != nullptr)
                prepared->wait (-1);
        }
    };

    struct Layers
    {
        virtual ~Layers() = default;

        // What changes only with the size (see invalidateUnderlay); it
        // covers every pixel, opaque. Like every layer, drawn again only
        // after invalidateLayers.
        virtual void drawUnderlay (juce::Graphics& g) = 0;

        // Run on the message thread while the helpers start their first strips.
        virtual void prepare (float physicalPixelScale) = 0;

        // The layers above the underlay, from any thread; what prepare()
        // makes only after kit.waitUntilPrepared().
        virtual void drawOver (const DrawingKit& kit) = 0;
    };

    explicit Tessel_LayerPainter (int numHelpers = Tessel_WorkerThreads::helpersForThisMachine());

    // 0 draws on the message thread alone.
    void setNumHelpers (int numHelpers);

    // Draws the layers straight into the view's Graphics, as under a scaling
    // transform: what the image gives is compared with it.
    void setDrawsDirectly (bool shouldDrawDirectly) noexcept { drawsDirectly = shouldDrawDirectly; }

    // Paints the layers of a view of this size into g, within its clip.
    // Under a scaling transform, where the image's pixels would not be the
    // Graphics' own, they are drawn straight into g.
    void paint (juce::Graphics& g, int width, int height, Layers& layers);

    // The layers are no longer what the kept image holds: the next paint
    // draws them again.
    void invalidateLayers() { kept.clear(); }
    void invalidateUnderlay();

    // Where the last paint drew the layers; empty when it only copied them.
    juce::Rectangle<int> getLastDrawnArea() const noexcept { return lastDrawn; }

    // Ends the helpers and lets the images go until the next paint.
    void release();

private:
    class Strips;

    void prepareImages (int width, int height, Layers& layers);
    juce::Rectangle<int> areaToDraw (juce::Rectangle<int> clip, int width) const;
    void keep (juce::Rectangle<int> drawn, int width);

    std::unique_ptr<Tessel_WorkerThreads> runner;
    Tessel_SharedPixels pixels;
    std::vector<juce::Image> workerViews; // one per worker, to draw into
    juce::Image opaqueView; // the same pixels, to copy from
    std::vector<juce::Path> scratch; // one per worker
    std::vector<Tessel_PathFill::Scratch> fillScratch; // one per worker
    juce::Image underlay;
    // Where the pixels hold the layers as a drawing of the whole view gives them.
    juce::RectangleList<int> kept;
    juce::Rectangle<int> lastDrawn;
    bool drawsDirectly = false;

    JUCE_DECLARE_NON_COPYABLE (Tessel_LayerPainter)
};
