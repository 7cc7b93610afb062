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
//
// Many test processes share one Xvfb display. JUCE asks the server about
// windows it learns of from it (the one under the pointer, a parent), which
// may be another process's and gone by the time it asks. Outside a
// standalone app JUCE leaves Xlib's default error handler in place, which
// ends the process on that BadWindow; the error is ignored here, as JUCE's
// own handler does in an app. Any other error still ends the process.
#include <X11/Xlib.h>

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
        using SetErrorHandler = XErrorHandler (*) (XErrorHandler);

        auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        auto internAtom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));
        auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler"));

        if (openDisplay == nullptr || internAtom == nullptr || setErrorHandler == nullptr)
            return;

        defaultErrorHandler = setErrorHandler (ignoreVanishedWindows);

        display = openDisplay (nullptr);

        if (display != nullptr)
            for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                "_NET_WM_STATE_HIDDEN" })
                internAtom (display, name, 0);
    }

    static int ignoreVanishedWindows (Display* errorDisplay, XErrorEvent* event)
    {
        if (event->error_code == BadWindow || defaultErrorHandler == nullptr)
            return 0;

        return defaultErrorHandler (errorDisplay, event);
    }

    void* display = nullptr; // kept open, see above
    static inline XErrorHandler defaultErrorHandler = nullptr;
};

const CreateWindowManagerAtoms createWindowManagerAtoms;
} // namespace
