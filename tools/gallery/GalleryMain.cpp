// Renders the gallery's pages into PNG files.
//   tessel_gallery [--out DIR] [--list] [--check-isolation] [PAGE...]
// Without page names every page is written. Exits non-zero when a named page
// does not exist or a page renders nothing. --check-isolation then renders
// every page again in a process of its own and fails when one comes out
// different: a page must show nothing that the pages before it left.
#include "GalleryPage.h"

// Pages that make a plug-in instance must not touch a real user's preset
// folder: the gallery runs in a temporary HOME, as the tests do.
#include <support/SandboxHome.h>

#include <iostream>

namespace
{
using tessel::gallery::Page;

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}

juce::Image render (const Page& page)
{
    // Pictures an earlier page left in the process-wide image cache were
    // made at its sizes and scales; every page starts, as a new process
    // does, without them.
    juce::ImageCache::releaseUnusedImages();
    return page.render();
}

// Renders each page once more in a process of its own and compares it with
// the page rendered after the others. JUCE's PNG writer is deterministic:
// equal pictures give equal files.
int countPagesChangedByOthers (const std::vector<const Page*>& written, const juce::File& outDir)
{
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    const auto aloneDir = outDir.getChildFile ("alone");
    int changed = 0;

    for (const auto* page : written)
    {
        if (page->timing == tessel::gallery::Timing::realTime)
            continue;

        const auto file = page->name + ".png";
        juce::ChildProcess alone;
        juce::MemoryBlock first, again;
        const auto rendered = alone.start (juce::StringArray { self, "--out", aloneDir.getFullPathName(), page->name }, 0)
                              && alone.waitForProcessToFinish (120000) && alone.getExitCode() == 0;

        if (! rendered || ! outDir.getChildFile (file).loadFileAsData (first)
            || ! aloneDir.getChildFile (file).loadFileAsData (again) || first != again)
        {
            std::cerr << "gallery: page " << page->name << " differs when rendered on its own\n";
            ++changed;
        }
    }

    return changed;
}

int run (const juce::StringArray& args)
{
    juce::File outDir = juce::File::getCurrentWorkingDirectory().getChildFile ("build/gallery");
    juce::StringArray wanted;
    bool listOnly = false;
    bool checkIsolation = false;

    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--out" && i + 1 < args.size())
            outDir = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        else if (args[i] == "--list")
            listOnly = true;
        else if (args[i] == "--check-isolation")
            checkIsolation = true;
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
    std::vector<const Page*> written;

    for (const auto& page : pages)
    {
        if (! wanted.isEmpty() && ! wanted.contains (page.name))
            continue;

        const auto image = render (page);
        const auto file = outDir.getChildFile (page.name + ".png");

        if (! image.isValid() || ! writePng (image, file))
        {
            std::cerr << "gallery: page " << page.name << " failed\n";
            ++failures;
            continue;
        }

        std::cout << file.getFullPathName() << "\n";
        written.push_back (&page);
    }

    if (checkIsolation)
        failures += countPagesChangedByOthers (written, outDir);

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
