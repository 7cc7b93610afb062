#include "XErrorLog.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace tessel::host
{
namespace
{
std::atomic<int> errorCount { 0 };

// Without a window manager JUCE's windows ask for atoms nobody made and
// get the same error many times over: print the first few only.
constexpr int errorsPrinted = 5;

int logError (Display* display, XErrorEvent* event)
{
    if (errorCount++ >= errorsPrinted)
        return 0;

    char text[256] {};
    XGetErrorText (display, event->error_code, text, (int) sizeof (text));
    std::fprintf (stderr, "X error: %s (request %d, resource 0x%lx)\n", text, (int) event->request_code,
                  (unsigned long) event->resourceid);
    return 0;
}
} // namespace

void installXErrorLog()
{
    XSetErrorHandler (logError);
}

int getXErrorCount() noexcept
{
    return errorCount.load();
}
} // namespace tessel::host
