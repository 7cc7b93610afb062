#pragma once

#include <TesselModules.h>

#include <functional>
#include <vector>

class TesselPluginInstance;

// A page's own names (its render function, its registration, its helpers)
// live in this namespace. Pages are compiled in batches, where the build
// names it once per page; a page compiled alone gets an anonymous one.
#ifndef TESSEL_GALLERY_PAGE_NAMESPACE
    #define TESSEL_GALLERY_PAGE_NAMESPACE
#endif

// The gallery renders named pages (a piece of the window, or the whole window
// in a named state and scale) into PNG files, so a change can be looked at
// without a host. Each page lives in its own source under pages/ and
// registers itself there; adding a page never edits a shared list:
//
//     static const tessel::gallery::PageRegistration knobs ("knobs", [] { ... return image; });
namespace tessel::gallery
{
struct Page
{
    juce::String name; // the file is name + ".png"
    std::function<juce::Image()> render;
};

struct PageRegistration
{
    PageRegistration (juce::String name, std::function<juce::Image()> render);
};

// Every registered page, in name order.
std::vector<Page> allPages();

// A canvas filled with the window's background.
juce::Image makeCanvas (int width, int height);

// A small label in the default sans-serif face, as the hint bar uses.
void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area);

// A plug-in instance with its parameter hub, for pages that show bound
// widgets; made on first use, in the gallery's own temporary HOME, with
// no unit connected. Lives until the gallery ends.
TesselPluginInstance& pluginInstance();
} // namespace tessel::gallery
