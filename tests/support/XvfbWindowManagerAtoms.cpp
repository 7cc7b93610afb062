// Xvfb runs without a window manager, so the window-manager atoms JUCE looks
// up (without creating them) when it opens the display do not exist there,
// and its first desktop window then sets a property with atom 0, which the
// X server answers with a fatal BadAtom. A window manager would have made
// them; this creates them before main, before JUCE connects (in the test
// binary, and in the conformance host before it loads a plug-in). The
// connection stays open for the whole run: unless started with -noreset (as
// scripts/xvfb.sh does), Xvfb resets, and forgets its atoms, when its last
// client leaves. Nothing happens without a display. libX11 is opened at run
// time, as JUCE itself does.
#include <cstdlib>
#include <dlfcn.h>
#include <initializer_list>

namespace
{
struct CreateWindowManagerAtoms
{
    CreateWindowManagerAtoms()
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return;

        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

        if (x11 == nullptr)
            return;

        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);

        auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        auto internAtom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));

        if (openDisplay == nullptr || internAtom == nullptr)
            return;

        display = openDisplay (nullptr);

        if (display != nullptr)
            for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                "_NET_WM_STATE_HIDDEN" })
                internAtom (display, name, 0);
    }

    void* display = nullptr; // kept open, see above
};

const CreateWindowManagerAtoms createWindowManagerAtoms;
} // namespace
