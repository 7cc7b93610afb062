/*
 * Keeps one hub setting and its raw field in the unit's frame in step. A hub change becomes a
 * pending raw value, which shouldUpdate writes into one frame and a timer keeps resending until a
 * report confirms it. Reports go through takeReported, and a value the unit set itself reaches the
 * hub later, on the message thread, through handleAsyncUpdate. The two converters built in the
 * constructor pass every value through float, so a setting and its raw value meet only as numbers.
 */
namespace juce
{
namespace
{
float settingToFloat (const var& value)
{
    return (float) (double) value;
}
} // namespace

HidNonAutomatableParameter::HidNonAutomatableParameter (ZrParamsManager& hub, int settingId, IntToVar toVar,
                                                        VarToInt toInt, UpdateFrame writer)
    : paramsManager (hub),
      paramId (settingId),
      hidIntToFloat ([toVar] (int raw) { return settingToFloat (toVar (raw)); }),
      hidFloatToInt ([toInt] (float value) { return toInt (var ((double) value)); }),
      updateFrame (std::move (writer))
{
    // Seeds the pending value from the hub, so the first frame written carries the hub's current
    // setting.
    pendingValue = hidFloatToInt (settingToFloat (paramsManager.getNonAutomatableParamValue (paramId)));
    needsSend = true;
    paramsManager.addNonAutomatableParamListener (this, paramId, ZrParamsManager::registerSilently);
}

HidNonAutomatableParameter::~HidNonAutomatableParameter()
{
    paramsManager.removeNonAutomatableParamListener (this, paramId);
    stopTimer();
    cancelPendingUpdate();
}

void HidNonAutomatableParameter::nonAutomatableParamValueChanged (int, var value)
{
    // An unchanged value leaves the pending send alone, so the hub repeating what
    // handleAsyncUpdate just stored starts no send back to the unit.
    if (value.hasSameTypeAs (lastValue) && value == lastValue)
        return;

    lastValue = value;
    pendingValue = hidFloatToInt (settingToFloat (value));
    needsSend = true;
}

bool HidNonAutomatableParameter::shouldUpdate (char* frame)
{
    // exchange clears the flag, so each pending value goes into exactly one frame; later frames
    // only repeat it while it is still awaited.
    if (! needsSend.exchange (false))
    {
        writeAwaited (frame, updateFrame);
        return false;
    }

    const auto raw = pendingValue.load();
    updateFrame (frame, raw);
    awaitedValue = raw;
    // From here confirmOrResendAwaited runs every confirmPeriodMs and marks the value to go out
    // again until a report shows the unit holding it.
    startTimer (confirmPeriodMs);
    return true;
}

void HidNonAutomatableParameter::checkAndSendHidChanges (int raw)
{
    switch (takeReported (raw))
    {
        case Reported::confirmed:
            stopTimer();
            break;

        case Reported::fromUnit:
            stopTimer();
            triggerAsyncUpdate();
            break;

        case Reported::unchanged:
        case Reported::ignored:
            break;
    }
}

void HidNonAutomatableParameter::forgetUnitState()
{
    stopTimer();
    needsSend = false;
    awaitedValue = -1;
    hardwareValue = -1;
}

void HidNonAutomatableParameter::adoptHardwareValue (int raw)
{
    if (! needsSend.exchange (false))
    {
        checkAndSendHidChanges (raw);
        return;
    }

    // Recording the value as held as well makes the unit's next report of the same value read as
    // unchanged rather than as a new value.
    pendingValue = raw;
    hardwareValue = raw;
    receivedValue = raw;
    triggerAsyncUpdate();
}

void HidNonAutomatableParameter::timerCallback()
{
    if (confirmOrResendAwaited())
        stopTimer();
}

void HidNonAutomatableParameter::handleAsyncUpdate()
{
    // The unit will hold the value the plug-in sent after this report.
    if (needsSend.load() || awaitedValue.load() != -1)
        return;

    // lastValue is stored before the set, so if the hub calls back with this value,
    // nonAutomatableParamValueChanged finds it equal and drops it.
    lastValue = var ((double) hidIntToFloat (receivedValue.load()));
    paramsManager.setNonAutomatableParamValue (this, paramId, lastValue);
}
} // namespace juce
