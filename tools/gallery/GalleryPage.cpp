/*
 * Keeps a registry of named gallery pages and gives the pages shared drawing and instance helpers.
 * Pages register through static PageRegistration objects, and allPages copies the registry out for
 * the main program.
 */
#include "GalleryPage.h"

#include <core/Main.h>
#include <gui/widgets/GuiTheme.h>

#include <map>

namespace tessel::gallery
{
namespace
{
std::map<juce::String, Page>& registry()
{
    // A function-local static is built on first use, so a page's static registration in another
    // source finds it ready whatever the order of initialisation.
    static std::map<juce::String, Page> pages;
    return pages;
}
} // namespace

PageRegistration::PageRegistration (juce::String name, std::function<juce::Image()> render, Timing timing)
{
    // Two pages of one name would overwrite each other's file.
    jassert (registry().count (name) == 0);
    // When jassert is compiled out, a duplicate name replaces the earlier page.
    registry()[name] = { name, std::move (render), timing };
}

std::vector<Page> allPages()
{
    std::vector<Page> pages;

    // The map's key order gives the name order that allPages promises.
    for (const auto& entry : registry())
        pages.push_back (entry.second);

    return pages;
}

juce::Image makeCanvas (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (GuiTheme::backgroundColour);
    return image;
}

void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area)
{
    // The caption's see-through colour would otherwise also dim the images
    // the page draws next.
    juce::Graphics::ScopedSaveState state (g);
    g.setColour (GuiTheme::labelColour.withAlpha (0.7f));
    g.setFont (juce::Font (13.0f));
    g.drawFittedText (text, area, juce::Justification::centred, 2);
}

std::unique_ptr<TesselPluginInstance> freshInstance()
{
    return std::make_unique<TesselPluginInstance>();
}

void deliverPostedMessages()
{
    // Only messages delivered within these 50 ms of dispatching are handled.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
} // namespace tessel::gallery
