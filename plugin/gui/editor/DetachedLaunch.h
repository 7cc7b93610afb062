#pragma once

#include <TesselModules.h>

// Starts a program with the given arguments (the first names it, looked up
// on PATH), each passed as it is, with no shell. The program is left to the
// system: the host neither waits for it nor keeps a zombie when it ends.
// Returns false when no process could be made for it; a program that is
// not found fails in its own process, unseen.
bool launchDetached (const juce::StringArray& arguments);
