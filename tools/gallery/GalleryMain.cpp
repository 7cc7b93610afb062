// Renders the gallery's pages into PNG files.
//   tessel_gallery [--out DIR] [--list] [PAGE...]
// Without page names every page is written. Exits non-zero when a named page
// does not exist or a page renders nothing.
#include "GalleryPage.h"

// Pages that make a plug-in instance must not touch a real user's preset
// folder: the gallery runs in a temporary HOME, as the tests do.
#include <support/SandboxHome.h>

#include <iostream>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}

int run (const juce::StringArray& args)
{
    juce::File outDir = juce::File::getCurrentWorkingDirectory().getChildFile ("build/gallery");
    juce::StringArray wanted;
    bool listOnly = false;

    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--out" && i + 1 < args.size())
            outDir = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        else if (args[i] == "--list")
            listOnly = true;
        else
            wanted.add (args[i]);
    }

    const auto pages = tessel::gallery::allPages();

    if (listOnly)
    {
        for (const auto& page : pages)
            std::cout << page.name << "\n";

        return 0;
    }

    int failures = 0;

    for (const auto& name : wanted)
    {
        if (std::none_of (pages.begin(), pages.end(), [&] (auto& p) { return p.name == name; }))
        {
            std::cerr << "gallery: no page named " << name << "\n";
            ++failures;
        }
    }

    outDir.createDirectory();

    for (const auto& page : pages)
    {
        if (! wanted.isEmpty() && ! wanted.contains (page.name))
            continue;

        // Pictures an earlier page left in the process-wide image cache were
        // made at its sizes and scales; every page starts, as a new process
        // does, without them.
        juce::ImageCache::releaseUnusedImages();
        const auto image = page.render();
        const auto file = outDir.getChildFile (page.name + ".png");

        if (! image.isValid() || ! writePng (image, file))
        {
            std::cerr << "gallery: page " << page.name << " failed\n";
            ++failures;
            continue;
        }

        std::cout << file.getFullPathName() << "\n";
    }

    return failures == 0 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    const auto home = tessel::test::makeSandboxHome();
    juce::HidPlatformFactory::install ([] { return std::unique_ptr<juce::HidPlatform>(); });

    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = run (args);
        juce::DeletedAtShutdown::deleteAll();
    }

    home.deleteRecursively();
    return result;
}
