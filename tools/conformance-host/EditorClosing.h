#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tessel::host
{
// Hides and deletes a plug-in window on the message thread, the way a host
// must with JUCE 7's hosting on X11: the window embedding the plug-in's own
// (XEmbedComponent) answers each resize of the embedded window with an
// asynchronous call that holds a raw pointer to itself, and deleting it while
// such a call waits in the queue has that call run on freed memory. So the
// window is hidden, the embedded windows still among its children are let go
// (VST3's; JUCE's LV2 window takes its embedding out of its children once
// hidden), the calls already queued are run, and only then is the window
// deleted. A resize read while that queue runs can still leave a call behind
// in LV2.
void closeEditor (std::unique_ptr<juce::AudioProcessorEditor> editor);
} // namespace tessel::host
