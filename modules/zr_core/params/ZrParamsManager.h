#pragma once

namespace juce
{
class ZrDawParameter;

// The parameter hub: the one owner of every host parameter value (by id,
// 32-bit floats in the control's own unit) and every setting (by id, a var).
// Every change is passed to the id's listeners together with the party that
// made it, and a listener is never told of its own change. Message thread only.
class ZrParamsManager
{
public:
    class AutomatableParamListener
    {
    public:
        virtual ~AutomatableParamListener() = default;

        // Dispatchers: skip the change when this listener is its source.
        virtual void paramValueChanged (AutomatableParamListener* source, int id, float value)
        {
            if (source != this)
                paramValueChanged (id, value);
        }

        virtual void paramValueChanged (int /*id*/, float /*value*/) {}

        virtual void paramGestureChanged (AutomatableParamListener* source, int id, bool starting)
        {
            if (source != this)
                paramGestureChanged (id, starting);
        }

        virtual void paramGestureChanged (int /*id*/, bool /*starting*/) {}
    };

    class NonAutomatableParamListener
    {
    public:
        virtual ~NonAutomatableParamListener() = default;
        virtual void nonAutomatableParamValueChanged (int id, var value) = 0;
    };

    // 0 delivers the current value to a new listener at once; anything else
    // registers silently.
    enum ListenerInitState : int
    {
        notifyOnRegistration = 0,
        registerSilently = 1
    };

    struct AutomatableParameter : private Timer
    {
        AutomatableParameter (ZrParamsManager& managerIn, AudioProcessorParameter* hostParameterIn, int idIn, float valueIn);
        ~AutomatableParameter() override;

        AudioProcessorParameter* hostParameter;
        ZrListenerArray<AutomatableParamListener> listeners;
        ZrParamsManager& manager;
        int id;
        float value;
        int gestureCount = 0;
        int timerGesturePending = 0;

    private:
        // Closes a gesture that was left open by a delayed end.
        void timerCallback() override;
    };

    struct NonAutomatableParamData
    {
        var value;
        ZrListenerArray<NonAutomatableParamListener> listeners;
    };

    explicit ZrParamsManager (AudioProcessor& processorIn);
    virtual ~ZrParamsManager();

    virtual void setParamValue (AutomatableParamListener* source, int id, float value);
    virtual void beginParamGesture (AutomatableParamListener* source, int id);
    virtual void endParamGesture (AutomatableParamListener* source, int id);
    virtual void setNonAutomatableParamValue (NonAutomatableParamListener* source, int id, var value);

    // Whether a gesture begun or ended now reaches the host. A VST3 wrapper
    // drops those made off the message thread and inside the host's own
    // state call.
    virtual bool hostHearsGestures() const;

    float getParamValue (int id) const;
    var getNonAutomatableParamValue (int id) const;

    void addParamListener (AutomatableParamListener* listener, int id, ListenerInitState init);
    void removeParamListener (AutomatableParamListener* listener, int id);
    void addNonAutomatableParamListener (NonAutomatableParamListener* listener, int id, ListenerInitState init);
    void removeNonAutomatableParamListener (NonAutomatableParamListener* listener, int id);

    // Whether the listener is in an id's list: a part that goes away must
    // leave none behind.
    bool isListening (AutomatableParamListener* listener, int id) const;
    bool isListening (NonAutomatableParamListener* listener, int id) const;

    // Entries in all listener lists together, so that a part going away (a
    // whole window) can be checked to leave the lists as it found them.
    int getNumListenerEntries() const;

    int getNumAutomatableParams() const noexcept { return automatableParams.size(); }
    int getNumNonAutomatableParams() const noexcept { return nonAutomatableParams.size(); }
    bool isValidParamId (int id) const noexcept { return isPositiveAndBelow (id, automatableParams.size()); }
    bool isValidNotAutomatableId (int id) const noexcept { return isPositiveAndBelow (id, nonAutomatableParams.size()); }

    // The host parameter object of an id (not owned), or nullptr.
    AudioProcessorParameter* getHostParameter (int id) const;

    // The record of an id, for parts that seed themselves into the listener
    // lists without a delivery (hardware parameters, channel linkers).
    AutomatableParameter* getAutomatableParameter (int id) const { return automatableParams[id]; }
    int getGestureCount (int id) const;

    AudioProcessor& getProcessor() const noexcept { return processor; }

    // Host changes arrive from any thread through an atomic store in the host
    // parameter; the poller hands them to the hub on the message thread, so
    // the audio thread never posts a message (which would lock and allocate).
    void registerHostChangeSource (ZrDawParameter* parameter);
    // Any thread, the audio thread included: a source stored a change.
    void hostChangeArrived() noexcept { hostChangePoller.changeArrived(); }
    // Returns whether any change was waiting.
    bool deliverHostChanges();
    int getHostPollIntervalMs() const noexcept { return hostChangePoller.getIntervalMs(); }

protected:
    // Builds the record of host parameter id (= current count) with its first
    // listener; called once per id in id order while the hub is built.
    AutomatableParameter& addAutomatableParam (AudioProcessorParameter* hostParameter,
                                               AutomatableParamListener* firstListener,
                                               float initialValue);
    void addNonAutomatableParam (var initialValue);

    AudioProcessor& processor;
    OwnedArray<AutomatableParameter> automatableParams;
    OwnedArray<NonAutomatableParamData> nonAutomatableParams;

private:
    // Plug-in wrappers on Linux build the hub on the host's thread while the
    // plug-in's own message thread already runs the poller.
    Array<ZrDawParameter*> hostChangeSources;
    CriticalSection hostChangeSourcesLock;
    ZrHostChangePoller hostChangePoller { [this] { return deliverHostChanges(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrParamsManager)
};
} // namespace juce
