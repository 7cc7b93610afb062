#pragma once

#include <TesselModules.h>

#include <memory>

// The pixels of one image that several threads draw into at the same time,
// each through its own juce::Image over the same memory. A view has its own
// renderer and its own change listeners, so threads drawing disjoint rows
// through different views share nothing else; and every view spans the whole
// image, so a path lands on the same pixels whichever view draws it.
class Tessel_SharedPixels
{
public:
    // Keeps the pixels when the size is unchanged; otherwise makes new ones,
    // left uninitialised. Views made before keep the old pixels alive.
    void setSize (int width, int height);
    void release();

    int getWidth() const noexcept { return width; }
    int getHeight() const noexcept { return height; }
    bool isEmpty() const noexcept { return pixels == nullptr; }

    // A new view of the whole image, to draw into; null while empty.
    juce::Image makeView() const;

    // A view of the same pixels as an opaque image (RGB in the layout of
    // ARGB), for pixels drawn opaque: the renderer copies an opaque image's
    // pixels where it would blend each of an ARGB one.
    juce::Image makeOpaqueView() const;

    struct Memory; // the pixels, shared by the views

private:
    std::shared_ptr<Memory> pixels;
    int width = 0, height = 0;
};
