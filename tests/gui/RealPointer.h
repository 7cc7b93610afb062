#pragma once

#include <TesselModules.h>

#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tessel::test
{
// The X server's own pointer, moved and pressed through the XTEST extension
// on a connection of its own, so that a window on the desktop gets its
// events the way a user's hand gives them: through the server, the
// framework's event loop and its mouse sources (which is what a button's
// held-press repeat and isMouseButtonDown look at). libX11 and libXtst are
// opened at run time, as the framework opens libX11. Usable only under a
// display with XTEST (Xvfb has it); check isAvailable() and skip otherwise.
// Positions are in screen coordinates of the framework's desktop. There is
// one pointer per display and test processes run side by side on one Xvfb:
// a pointer is held by one process at a time, through a lock file per
// display, taken here and given back by the destructor.
class RealPointer
{
public:
    RealPointer()
    {
        const char* displayName = std::getenv ("DISPLAY");

        if (displayName == nullptr)
            return;

        const auto lockPath = "/tmp/tessel-x-pointer-" + juce::String (displayName).retainCharacters ("0123456789") + ".lock";
        lockFile = ::open (lockPath.toRawUTF8(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);

        if (lockFile >= 0)
            flock (lockFile, LOCK_EX);

        x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        xtst = dlopen ("libXtst.so.6", RTLD_LAZY | RTLD_LOCAL);

        if (x11 == nullptr || xtst == nullptr)
            return;

        openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (x11, "XCloseDisplay"));
        sync = reinterpret_cast<Sync> (dlsym (x11, "XSync"));
        fakeMotion = reinterpret_cast<FakeMotion> (dlsym (xtst, "XTestFakeMotionEvent"));
        fakeButton = reinterpret_cast<FakeButton> (dlsym (xtst, "XTestFakeButtonEvent"));
        auto queryExtension = reinterpret_cast<QueryExtension> (dlsym (xtst, "XTestQueryExtension"));

        if (openDisplay == nullptr || closeDisplay == nullptr || sync == nullptr || fakeMotion == nullptr
            || fakeButton == nullptr || queryExtension == nullptr)
            return;

        display = openDisplay (nullptr);
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;

        if (display != nullptr && queryExtension (display, &eventBase, &errorBase, &major, &minor) == 0)
        {
            closeDisplay (display);
            display = nullptr;
        }
    }

    ~RealPointer()
    {
        if (display != nullptr)
        {
            if (buttonHeld)
                release();

            closeDisplay (display);
        }

        if (xtst != nullptr)
            dlclose (xtst);

        if (x11 != nullptr)
            dlclose (x11);

        if (lockFile >= 0)
            ::close (lockFile);
    }

    bool isAvailable() const { return display != nullptr; }

    void moveTo (juce::Point<int> screenPosition)
    {
        const auto physical = (screenPosition.toFloat() * scale()).roundToInt();
        fakeMotion (display, -1, physical.x, physical.y, 0);
        sync (display, 0);
    }

    void press()
    {
        buttonHeld = true;
        fakeButton (display, 1, 1, 0);
        sync (display, 0);
    }

    void release()
    {
        buttonHeld = false;
        fakeButton (display, 1, 0, 0);
        sync (display, 0);
    }

private:
    static float scale()
    {
        const auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        return primary != nullptr ? (float) primary->scale : 1.0f;
    }

    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*) (void*);
    using Sync = int (*) (void*, int);
    using FakeMotion = int (*) (void*, int, int, int, unsigned long);
    using FakeButton = int (*) (void*, unsigned int, int, unsigned long);
    using QueryExtension = int (*) (void*, int*, int*, int*, int*);

    void* x11 = nullptr;
    void* xtst = nullptr;
    void* display = nullptr;
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    Sync sync = nullptr;
    FakeMotion fakeMotion = nullptr;
    FakeButton fakeButton = nullptr;
    bool buttonHeld = false;
    int lockFile = -1;
};
} // namespace tessel::test
