#include "EditorClosing.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace tessel::host
{
namespace
{
void letGoOfEmbeddedWindows (juce::Component& component)
{
#if JUCE_LINUX || JUCE_BSD
    if (auto* embedding = dynamic_cast<juce::XEmbedComponent*> (&component))
        embedding->removeClient();
#endif

    for (auto* child : component.getChildren())
        letGoOfEmbeddedWindows (*child);
}

// The message queue runs in order: once a call posted now has run, so has
// every call posted before it.
void runQueuedCalls()
{
    auto ran = std::make_shared<std::atomic<bool>> (false);

    if (! juce::MessageManager::callAsync ([ran] { ran->store (true); }))
        return;

    auto* messages = juce::MessageManager::getInstance();

    while (! ran->load() && ! messages->hasStopMessageBeenSent())
        messages->runDispatchLoopUntil (1);
}
} // namespace

void closeEditor (std::unique_ptr<juce::AudioProcessorEditor> editor)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (editor == nullptr)
        return;

    editor->setVisible (false);
    letGoOfEmbeddedWindows (*editor);
    runQueuedCalls();
    editor.reset();
}
} // namespace tessel::host
