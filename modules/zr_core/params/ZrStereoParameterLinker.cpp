namespace juce
{
ZrStereoParameterLinker::ZrStereoParameterLinker (ZrParamsManager& hubIn, int firstIdIn, int secondIdIn, int linkIdIn)
    : hub (hubIn), linkId (linkIdIn), firstId (firstIdIn), secondId (secondIdIn)
{
    // The pair's lists are joined silently; the link switch is delivered at
    // once so that linked starts from the current CHANNEL LINKED.
    for (auto id : { firstId, secondId })
        if (auto* record = hub.getAutomatableParameter (id))
            record->listeners.add (this);

    hub.addParamListener (this, linkId, ZrParamsManager::notifyOnRegistration);
    addActionListener (this);
}

ZrStereoParameterLinker::~ZrStereoParameterLinker()
{
    // The broadcaster drops messages that are still queued once it is gone.
    removeAllActionListeners();

    for (auto id : { firstId, secondId, linkId })
        hub.removeParamListener (this, id);
}

bool ZrStereoParameterLinker::isFollowedSource (AutomatableParamListener* source) const
{
    return source != nullptr
           && source != this
           && dynamic_cast<ZrDawParameter*> (source) == nullptr
           && dynamic_cast<ZrHardwareSource*> (source) == nullptr;
}

int ZrStereoParameterLinker::partnerOf (int id) const noexcept
{
    if (id == firstId)
        return secondId;

    if (id == secondId)
        return firstId;

    return -1;
}

void ZrStereoParameterLinker::send (Op op, int partnerId, float value)
{
    // The framework's default text of a double: six significant digits.
    sendActionMessage (String ((int) op) + "|" + String (partnerId) + "|" + String ((double) value));
}

void ZrStereoParameterLinker::paramValueChanged (AutomatableParamListener* source, int id, float value)
{
    if (id == linkId)
    {
        const auto wasLinked = linked.exchange (roundToInt (value) == 1 ? 1 : 0) != 0;

        if (wasLinked && ! isLinked() && hub.hostHearsGestures())
            closeForwardedGestures();

        return;
    }

    const auto partner = partnerOf (id);

    if (partner < 0 || ! isLinked() || ! isFollowedSource (source))
        return;

    // Made while any gesture is open on id, this linker's own included, the
    // value reaches the partner inside a gesture too: the one open there, or
    // one this linker opens where none is.
    const auto insideGesture = hub.getGestureCount (id) > 0;
    following[indexOf (partner)] |= insideGesture;
    send (insideGesture ? opValueInGesture : opValue, partner, value);
}

void ZrStereoParameterLinker::paramGestureChanged (AutomatableParamListener* source, int id, bool starting)
{
    const auto partner = partnerOf (id);

    if (partner < 0)
        return;

    if (starting)
    {
        if (isLinked() && isFollowedSource (source))
        {
            following[indexOf (partner)] = true;
            send (opGestureBegins, partner, 0.0f);
        }

        return;
    }

    // The partner's gesture lasts as long as the one it follows, linked or
    // not and whoever ends that one.
    if (std::exchange (following[indexOf (partner)], false))
        send (opGestureEnds, partner, 0.0f);
}

void ZrStereoParameterLinker::openGesture (int id)
{
    // A gesture already open on id, this linker's or another writer's, takes
    // the values that follow as it is. Nesting one inside another writer's
    // would hold the host's end back until both ended, and with two writers
    // on the two channels each linker gesture would wait for the other's.
    if (hub.getGestureCount (id) > 0)
        return;

    gestureOpen[indexOf (id)] = true;
    hub.beginParamGesture (this, id);
}

void ZrStereoParameterLinker::closeForwardedGestures()
{
    for (auto id : { firstId, secondId })
        if (std::exchange (gestureOpen[indexOf (id)], false))
            hub.endParamGesture (this, id);
}

void ZrStereoParameterLinker::actionListenerCallback (const String& message)
{
    StringArray tokens;
    tokens.addTokens (message, "|", "\"");

    if (tokens.size() < 3)
        return;

    const auto op = tokens[0].getIntValue();
    const auto id = tokens[1].getIntValue();
    const auto value = (float) tokens[2].getDoubleValue();

    // Only an end of a gesture this linker opened outlives the link.
    if (partnerOf (id) < 0 || (! isLinked() && op != opGestureEnds))
        return;

    switch (op)
    {
        case opValue:
            hub.setParamValue (this, id, value);
            break;

        case opValueInGesture:
            openGesture (id);
            hub.setParamValue (this, id, value);
            break;

        case opGestureBegins:
            openGesture (id);
            break;

        case opGestureEnds:
            // An end whose begin never arrived (the link went off first)
            // would leave the partner's gesture count below zero.
            if (std::exchange (gestureOpen[indexOf (id)], false))
                hub.endParamGesture (this, id);
            break;

        default:
            break;
    }
}
} // namespace juce
