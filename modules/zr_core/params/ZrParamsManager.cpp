/*
 * Implements the parameter hub. It keeps records of automatable parameters (a float value, a host
 * parameter pointer, a listener list and a gesture depth) and of settings (a var value and a
 * listener list), each indexed by id in creation order. Setters store the value and then call
 * every listener of that id with the source. Begin and end of a gesture adjust a per-id counter
 * and notify only on the outer transitions. An unknown id is ignored by setters, and getters
 * return a default, because OwnedArray's operator[] gives nullptr out of range. Host changes from
 * registered ZrDawParameter sources are drained under a lock by deliverHostChanges, which the
 * poller started in the constructor runs.
 */
namespace juce
{
ZrParamsManager::AutomatableParameter::AutomatableParameter (ZrParamsManager& managerIn,
                                                             AudioProcessorParameter* hostParameterIn,
                                                             int idIn,
                                                             float valueIn)
    : hostParameter (hostParameterIn), manager (managerIn), id (idIn), value (valueIn)
{
}

ZrParamsManager::AutomatableParameter::~AutomatableParameter()
{
    stopTimer();
}

void ZrParamsManager::AutomatableParameter::timerCallback()
{
    stopTimer();
    // Clears the pending flag, then decrements the depth; listeners hear the end only when that
    // takes it from 1 to 0, with a nullptr source so no listener skips it. With a depth of 2 it
    // becomes 1 silently.
    timerGesturePending = 0;

    if (gestureCount-- == 1)
        listeners.call ([this] (AutomatableParamListener& l) { l.paramGestureChanged (nullptr, id, false); });
}

//==============================================================================
ZrParamsManager::ZrParamsManager (AudioProcessor& processorIn) : processor (processorIn)
{
    // Started once, here, before the message thread can run it: from now on
    // only that thread touches the poller's timer.
    hostChangePoller.start();
}

ZrParamsManager::~ZrParamsManager() = default;

ZrParamsManager::AutomatableParameter& ZrParamsManager::addAutomatableParam (AudioProcessorParameter* hostParameter,
                                                                             AutomatableParamListener* firstListener,
                                                                             float initialValue)
{
    // The id is the count before adding, so ids run 0, 1, 2… in call order; the first record gets
    // id 0.
    auto* record = automatableParams.add (new AutomatableParameter (*this, hostParameter, automatableParams.size(), initialValue));
    // The first listener joins without being told the initial value.
    record->listeners.add (firstListener);
    return *record;
}

void ZrParamsManager::addNonAutomatableParam (var initialValue)
{
    // Setting ids count from 0 in their own sequence, apart from automatable ids.
    auto* record = nonAutomatableParams.add (new NonAutomatableParamData());
    record->value = std::move (initialValue);
}

AudioProcessorParameter* ZrParamsManager::getHostParameter (int id) const
{
    // An out-of-range id gives a nullptr record here and in the other getters, so each falls back
    // to its default.
    if (auto* record = automatableParams[id])
        return record->hostParameter;

    return nullptr;
}

int ZrParamsManager::getGestureCount (int id) const
{
    if (auto* record = automatableParams[id])
        return record->gestureCount;

    return 0;
}

bool ZrParamsManager::hostHearsGestures() const
{
    // True only when a message manager exists and the caller is its thread.
    return MessageManager::existsAndIsCurrentThread();
}

float ZrParamsManager::getParamValue (int id) const
{
    if (auto* record = automatableParams[id])
        return record->value;

    return 0.0f;
}

var ZrParamsManager::getNonAutomatableParamValue (int id) const
{
    if (auto* record = nonAutomatableParams[id])
        return record->value;

    // An unknown id yields a var holding the int -1.
    return -1;
}

void ZrParamsManager::setParamValue (AutomatableParamListener* source, int id, float value)
{
    auto* record = automatableParams[id];

    if (record == nullptr)
        return;

    // The value is stored before listeners run, so a listener that reads it back sees the new one.
    record->value = value;
    // Every listener is called, the source included; its dispatcher overload skips the change when
    // the source is itself.
    record->listeners.call ([&] (AutomatableParamListener& l) { l.paramValueChanged (source, id, value); });
}

void ZrParamsManager::beginParamGesture (AutomatableParamListener* source, int id)
{
    auto* record = automatableParams[id];

    if (record == nullptr)
        return;

    // Only the outer begin notifies: with two writers the depth goes 0→1 (notified), then 1→2
    // (silent).
    if (record->gestureCount++ == 0)
        record->listeners.call ([&] (AutomatableParamListener& l) { l.paramGestureChanged (source, id, true); });
}

void ZrParamsManager::endParamGesture (AutomatableParamListener* source, int id)
{
    auto* record = automatableParams[id];

    if (record == nullptr)
        return;

    // Only the end that takes the depth from 1 to 0 notifies.
    if (record->gestureCount-- == 1)
        record->listeners.call ([&] (AutomatableParamListener& l) { l.paramGestureChanged (source, id, false); });
}

void ZrParamsManager::setNonAutomatableParamValue (NonAutomatableParamListener* source, int id, var value)
{
    auto* record = nonAutomatableParams[id];

    if (record == nullptr)
        return;

    record->value = value;
    record->listeners.call ([&] (NonAutomatableParamListener& l) {
        // Setting listeners have no dispatcher, so the hub skips the source here.
        if (&l != source)
            l.nonAutomatableParamValueChanged (id, value);
    });
}

void ZrParamsManager::addParamListener (AutomatableParamListener* listener, int id, ListenerInitState init)
{
    auto* record = automatableParams[id];

    if (record == nullptr || listener == nullptr)
        return;

    record->listeners.add (listener);

    // Delivered with a nullptr source, so the dispatcher never skips it.
    if (init == notifyOnRegistration)
        listener->paramValueChanged (nullptr, id, record->value);
}

void ZrParamsManager::removeParamListener (AutomatableParamListener* listener, int id)
{
    if (auto* record = automatableParams[id])
        record->listeners.remove (listener);
}

void ZrParamsManager::addNonAutomatableParamListener (NonAutomatableParamListener* listener, int id, ListenerInitState init)
{
    auto* record = nonAutomatableParams[id];

    if (record == nullptr || listener == nullptr)
        return;

    record->listeners.add (listener);

    if (init == notifyOnRegistration)
        listener->nonAutomatableParamValueChanged (id, record->value);
}

void ZrParamsManager::removeNonAutomatableParamListener (NonAutomatableParamListener* listener, int id)
{
    if (auto* record = nonAutomatableParams[id])
        record->listeners.remove (listener);
}

bool ZrParamsManager::isListening (AutomatableParamListener* listener, int id) const
{
    auto* record = automatableParams[id];
    return record != nullptr && record->listeners.contains (listener);
}

bool ZrParamsManager::isListening (NonAutomatableParamListener* listener, int id) const
{
    auto* record = nonAutomatableParams[id];
    return record != nullptr && record->listeners.contains (listener);
}

int ZrParamsManager::getNumListenerEntries() const
{
    int entries = 0;

    // Counts entries rather than distinct listeners: one listener on three ids counts 3.
    for (auto* record : automatableParams)
        entries += record->listeners.size();

    for (auto* record : nonAutomatableParams)
        entries += record->listeners.size();

    return entries;
}

void ZrParamsManager::registerHostChangeSource (ZrDawParameter* parameter)
{
    // Registration may run on the host's thread while the poller runs on the message thread, hence
    // the lock.
    const ScopedLock sl (hostChangeSourcesLock);
    hostChangeSources.addIfNotAlreadyThere (parameter);
}

bool ZrParamsManager::deliverHostChanges()
{
    const ScopedLock sl (hostChangeSourcesLock);
    bool delivered = false;

    // The call comes first so that every source delivers; with `delivered ||` first, the sources
    // after the first true would be skipped.
    for (auto* parameter : hostChangeSources)
        delivered = parameter->deliverPendingHostChange() || delivered;

    return delivered;
}
} // namespace juce
