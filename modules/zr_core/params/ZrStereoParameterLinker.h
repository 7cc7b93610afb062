#pragma once

namespace juce
{
// Keeps one control of the two channels together while CHANNEL LINKED is on:
// a change or gesture made on one channel by the window (or any other writer
// that is neither the host nor the unit) follows on the other channel. A
// change made inside a gesture lands inside one on the other channel too:
// the one already open there, or one of this linker's own, also when the
// link came on during the drag. The partner is set through a message to
// itself, so it changes after the current notification has finished.
// Message thread only.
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
        opGestureEnds = 3,
        // A value made inside a gesture on its own id: where no gesture is
        // open on the partner (the link came on during a drag, or the writer
        // that held the partner has let go), this linker opens one first.
        opValueInGesture = 4
    };

    // Only changes with a source of their own are followed: restores, presets,
    // snapshot switches, paste, undo and mailbox deliveries carry no source and
    // already set both channels themselves.
    bool isFollowedSource (AutomatableParamListener* source) const;
    int partnerOf (int id) const noexcept;
    void send (Op op, int partnerId, float value);
    // Opens this linker's gesture on id, unless one is open there already.
    void openGesture (int id);
    void closeForwardedGestures();

    ZrParamsManager& hub;
    const int linkId;
    const int firstId;
    const int secondId;
    std::atomic<uint8> linked { 0 };

    int indexOf (int id) const noexcept { return id == firstId ? 0 : 1; }

    // Whether this linker holds a gesture open on each id of the pair: one
    // at most, and none begun on an id where a gesture is already open. When
    // its begin was skipped so (or the link came on after the followed begin),
    // a later value made inside the followed gesture opens it. It closes with
    // the drag it follows, or at once when the link goes off where the host
    // hears it.
    bool gestureOpen[2] {};

    // Whether a begin for each id of the pair went out, alone or with a
    // value, since its last end did: that end goes out when the followed
    // gesture ends, whoever ends it, and closes only a gesture that opened.
    bool following[2] {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrStereoParameterLinker)
};
} // namespace juce
