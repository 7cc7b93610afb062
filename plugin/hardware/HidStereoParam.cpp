/*
 * Links two hardware-mirrored parameters through the params manager, which reports the left, right
 * and link ids here. The link id updates the `linked` flag and resyncs the hardware channels when
 * the flag changes. A left or right change always goes to its own hardware parameter, and also to
 * the other one while linked, unless the unit sent it. The HID-thread calls go either to the
 * parameter for the id or to both parameters in turn.
 */
#include "HidStereoParam.h"

HidStereoLinker::HidStereoLinker (juce::ZrParamsManager& hub, int left, int right, int link,
                                  std::unique_ptr<juce::HidAutomatableParameter> leftParam,
                                  std::unique_ptr<juce::HidAutomatableParameter> rightParam)
    : paramsManager (hub), leftId (left), rightId (right), linkId (link),
      leftParameter (std::move (leftParam)), rightParameter (std::move (rightParam))
{
    // The link id is registered first, so if registration reports current values, `linked` is
    // already set when the channel values arrive.
    for (auto id : { linkId, leftId, rightId })
        paramsManager.addParamListener (this, id, juce::ZrParamsManager::notifyOnRegistration);
}

HidStereoLinker::~HidStereoLinker()
{
    for (auto id : { linkId, leftId, rightId })
        paramsManager.removeParamListener (this, id);
}

void HidStereoLinker::paramValueChanged (AutomatableParamListener* source, int id, float value)
{
    // A change whose source is a HwParameter came from the unit; it still reaches its own hardware
    // channel but is never copied to the other one.
    const auto fromUnit = dynamic_cast<juce::HwParameter*> (source) != nullptr;

    if (id == linkId)
    {
        // Any value that rounds to 1 turns the link on: 0.6 links and 0.4 unlinks.
        const auto wasLinked = std::exchange (linked, juce::roundToInt (value) == 1);

        // On the switch to linked, hardware channel 1 takes channel 0's value.
        if (linked && ! wasLinked)
            rightParameter->paramValueChanged (rightId, leftParameter->getValue());

        // On the switch back, each hardware channel takes its own channel's
        // value again: values applied while linked (a paste, host automation)
        // were written into both, and the unit would keep disagreeing with
        // the plug-in.
        if (wasLinked && ! linked && ! fromUnit)
            sendEachChannelItsOwnValue();
    }

    // A linked host change to the left channel of 0.3 sets both hardware parameters to 0.3, while
    // the host's right value stays where it was.
    if (id == leftId)
    {
        leftParameter->paramValueChanged (id, value);

        if (linked && ! fromUnit)
            rightParameter->paramValueChanged (rightId, value);
    }

    if (id == rightId)
    {
        rightParameter->paramValueChanged (id, value);

        if (linked && ! fromUnit)
            leftParameter->paramValueChanged (leftId, value);
    }
}

void HidStereoLinker::paramInit()
{
    // Each hardware channel starts from its own channel's value, even while linked.
    leftParameter->paramInit (paramsManager.getParamValue (leftId));
    rightParameter->paramInit (paramsManager.getParamValue (rightId));
}

void HidStereoLinker::sendEachChannelItsOwnValue()
{
    // The values come from the params manager, not from the hardware parameters, because those may
    // still hold the value written into both.
    leftParameter->paramValueChanged (leftId, paramsManager.getParamValue (leftId));
    rightParameter->paramValueChanged (rightId, paramsManager.getParamValue (rightId));
}

float HidStereoLinker::getValue (int id) const
{
    // This is the hardware side's value, which can differ from the manager's while linked. The
    // link id and unknown ids give 0.
    if (id == leftId)
        return leftParameter->getValue();

    if (id == rightId)
        return rightParameter->getValue();

    return 0.0f;
}

void HidStereoLinker::checkAndSendHidChanges (int id, int raw)
{
    if (id == leftId)
        leftParameter->checkAndSendHidChanges (raw);
    else if (id == rightId)
        rightParameter->checkAndSendHidChanges (raw);
}

bool HidStereoLinker::shouldUpdate (char* frame)
{
    // Both calls run before the results are combined; writing `left || right` would skip the right
    // parameter's check whenever the left one returned true.
    const auto left = leftParameter->shouldUpdate (frame);
    const auto right = rightParameter->shouldUpdate (frame);
    return left || right;
}

void HidStereoLinker::forcedUpdate (char* frame)
{
    leftParameter->forcedUpdate (frame);
    rightParameter->forcedUpdate (frame);
}

void HidStereoLinker::forgetUnitState()
{
    leftParameter->forgetUnitState();
    rightParameter->forgetUnitState();
}
