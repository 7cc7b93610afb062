namespace juce
{
HidAutomatableParameter::IntToFloat HidAutomatableParameter::defaultIntToFloat()
{
    return [] (int raw) { return (float) raw; };
}

HidAutomatableParameter::FloatToInt HidAutomatableParameter::defaultFloatToInt()
{
    return [] (float value) { return std::isfinite (value) ? (int) value : 0; };
}

HidAutomatableParameter::UpdateFrame HidAutomatableParameter::defaultUpdateFrame()
{
    return [] (char*, int) {};
}

HidAutomatableParameter::HidAutomatableParameter (ZrParamsManager& hub, int id, IntToFloat toFloat,
                                                  FloatToInt toInt, UpdateFrame writer)
    : paramsManager (hub), paramId (id), hidIntToFloat (std::move (toFloat)),
      hidFloatToInt (std::move (toInt)), updateFrame (std::move (writer))
{
    // The HID thread starts and stops the confirm timer; making both timers
    // here keeps it from allocating them there.
    for (auto timer : { gestureEndTimer, confirmTimer })
    {
        startTimer (timer, maxGestureDelayMs);
        stopTimer (timer);
    }
}

HidAutomatableParameter::~HidAutomatableParameter()
{
    stopTimer (gestureEndTimer);
    stopTimer (confirmTimer);
    cancelPendingUpdate();

    // The bridge can go within a second of a knob turn on the unit: a
    // gesture left open here would never end at the host.
    if (gestureOpen)
        endGesture();
}

int HidAutomatableParameter::gestureDelayAfter (int64 intervalMs) noexcept
{
    const auto d = 3 * intervalMs;
    return d >= maxGestureDelayMs   ? maxGestureDelayMs
           : d <= minGestureDelayMs ? minGestureDelayMs
                                    : (int) d;
}

void HidAutomatableParameter::paramValueChanged (int, float value)
{
    if (value == lastValue)
        return;

    lastValue = value;
    pendingValue = hidFloatToInt (value);
    needsSend = true;
}

void HidAutomatableParameter::paramInit (float value)
{
    // Remembered as sent, so the next change of any value reaches the unit:
    // a value delivered before (a linked partner's) or none at all would
    // drop the change that equals it.
    lastValue = value;
    pendingValue = hidFloatToInt (value);
    needsSend = true;
}

float HidAutomatableParameter::getValue() const
{
    return lastValue;
}

bool HidAutomatableParameter::shouldUpdate (char* frame)
{
    if (! needsSend.exchange (false))
    {
        writeAwaited (frame, updateFrame);
        return false;
    }

    writePending (frame);
    return true;
}

void HidAutomatableParameter::forcedUpdate (char* frame)
{
    needsSend = false;
    writePending (frame);
}

void HidAutomatableParameter::writePending (char* frame)
{
    const auto raw = pendingValue.load();
    updateFrame (frame, raw);
    awaitedValue = raw;
    startTimer (confirmTimer, confirmPeriodMs);
}

void HidAutomatableParameter::forgetUnitState()
{
    stopTimer (confirmTimer);
    needsSend = false;
    awaitedValue = -1;
    hardwareValue = -1;
}

void HidAutomatableParameter::checkAndSendHidChanges (int raw)
{
    switch (takeReported (raw))
    {
        case Reported::confirmed:
            stopTimer (confirmTimer);
            break;

        case Reported::fromUnit:
            stopTimer (confirmTimer);
            triggerAsyncUpdate();
            break;

        case Reported::unchanged:
        case Reported::ignored:
            break;
    }
}

void HidAutomatableParameter::timerCallback (int timerId)
{
    if (timerId == gestureEndTimer)
    {
        stopTimer (gestureEndTimer);

        if (gestureOpen)
            endGesture();

        return;
    }

    // The unit holds it, reported back or never changed by it.
    if (confirmOrResendAwaited())
        stopTimer (confirmTimer);
}

void HidAutomatableParameter::handleAsyncUpdate()
{
    // A value of the plug-in went out (or waits to) after the unit
    // reported this one: the unit will hold the plug-in's value, so the
    // hub keeps it too instead of taking the older one from the unit.
    if (needsSend.load() || awaitedValue.load() != -1)
        return;

    stopTimer (gestureEndTimer);
    const auto now = nowMs();
    int delay = firstGestureDelayMs;

    if (! gestureOpen)
    {
        gestureOpen = true;
        paramsManager.beginParamGesture (this, paramId);
    }
    else
    {
        delay = gestureDelayAfter (now - lastReceiveTime);
    }

    lastReceiveTime = now;
    startTimer (gestureEndTimer, delay);

    // Known before the hub tells it back through a linker, so the echo
    // finds no change and sends nothing.
    const auto value = hidIntToFloat (receivedValue.load());
    lastValue = value;
    paramsManager.setParamValue (this, paramId, value);
}

void HidAutomatableParameter::endGesture()
{
    gestureOpen = false;
    paramsManager.endParamGesture (this, paramId);
}
} // namespace juce
