#pragma once

namespace juce
{
// Keeps one control of the two channels together while CHANNEL LINKED is on:
// a change or gesture made on one channel by the window (or any other writer
// that is neither the host nor the unit) follows on the other channel. The
// partner is set through a message to itself, so it changes after the
// current notification has finished. Message thread only.
class ZrStereoParameterLinker : public ActionListener,
                                public ActionBroadcaster,
                                public ZrParamsManager::AutomatableParamListener
{
public:
    ZrStereoParameterLinker (ZrParamsManager& hub, int firstId, int secondId, int linkId);
    ~ZrStereoParameterLinker() override;

    void actionListenerCallback (const String& message) override;

    using AutomatableParamListener::paramValueChanged;
    using AutomatableParamListener::paramGestureChanged;
    void paramValueChanged (AutomatableParamListener* source, int id, float value) override;
    void paramGestureChanged (AutomatableParamListener* source, int id, bool starting) override;

    bool isLinked() const noexcept { return linked.load() != 0; }

private:
    enum Op
    {
        opValue = 1,
        opGestureBegins = 2,
        opGestureEnds = 3
    };

    // Only changes with a source of their own are followed: restores, presets,
    // snapshot switches, paste, undo and mailbox deliveries carry no source and
    // already set both channels themselves.
    bool isFollowedSource (AutomatableParamListener* source) const;
    int partnerOf (int id) const noexcept;
    void send (Op op, int partnerId, float value);
    void closeForwardedGestures();

    ZrParamsManager& hub;
    const int linkId;
    const int firstId;
    const int secondId;
    std::atomic<uint8> linked { 0 };

    int& openGesturesOn (int id) noexcept { return openGestures[id == firstId ? 0 : 1]; }

    // Gestures this linker opened on each id of the pair, so that an end is
    // only forwarded after its begin and nothing is left open when the link
    // goes off in the middle of a drag: they close at once, or, when the host
    // would not hear it (inside its restore), with the drags they follow.
    int openGestures[2] {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrStereoParameterLinker)
};
} // namespace juce
