#pragma once

namespace tessel::host
{
// Xlib's default error handler ends the process. A host sets its own, as
// every DAW does (JUCE only sets one in a standalone application): this
// one prints each error and counts it. Safe to call without a display.
void installXErrorLog();

int getXErrorCount() noexcept;
} // namespace tessel::host
