#pragma once

#include <TesselModules.h>

#include <functional>
#include <memory>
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
// Pages that play audio through the analysis engine in real time come out
// a little different on every run; all others are drawn the same every time.
enum class Timing
{
    offline,
    realTime
};

struct Page
{
    juce::String name; // the file is name + ".png"
    std::function<juce::Image()> render;
    Timing timing = Timing::offline;
};

struct PageRegistration
{
    PageRegistration (juce::String name, std::function<juce::Image()> render, Timing timing = Timing::offline);
};

// Every registered page, in name order.
std::vector<Page> allPages();

// A canvas filled with the window's background.
juce::Image makeCanvas (int width, int height);

// A small label in the default sans-serif face, as the hint bar uses.
void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area);

// A new plug-in instance at its defaults, with its parameter hub, for pages
// that show bound widgets; in the gallery's own temporary HOME, with no unit
// connected. Every page, and every state of a page that starts from the
// defaults, makes its own, so that nothing an earlier one wrote shows.
std::unique_ptr<TesselPluginInstance> freshInstance();

// Delivers what the writes so far have posted to the message thread, as the
// window's event loop would before the next paint: the channel linker, for
// one, copies a change to the other channel through a message.
void deliverPostedMessages();
} // namespace tessel::gallery
