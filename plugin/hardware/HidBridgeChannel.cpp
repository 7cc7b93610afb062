/*
 * Connects a mono instance's parameters to one hardware channel of a shared unit. setChannel runs
 * once and builds the objects that convert between host values and the unit's raw fields. The
 * header then passes every report to hidDeviceReceiveCallback, which, depending on the frame
 * state, reads the unit's changes into the host (readHidFrame) and writes pending host changes
 * into the reply both channels share (answer, writeHidFrame). lastFrame lets an unchanged report
 * be skipped, and forgetUnitState clears it. firstReportSeen makes the first exchange report adopt
 * the unit's SELECTED CHANNEL instead of reading the frame.
 */
#include "HidBridgeChannel.h"

#include "HidBridgeStereo.h"
#include <core/Main.h>

TesselHidBridgeChannel::TesselHidBridgeChannel (TesselPluginInstance& instance, TesselParamsManager& hub)
    : pluginInstance (instance), paramsManager (hub)
{
}

TesselHidBridgeChannel::~TesselHidBridgeChannel()
{
    // The index in params is the parameter id, matching how setChannel added them.
    for (int id = 0; id < params.size(); ++id)
        paramsManager.removeParamListener (params[id], id);

    deviceInfoMailbox.reset();
    outLevelLeftMailbox.reset();
    inLevelLeftMailbox.reset();
    selectedChannelParameter.reset();
    quantizeParameter.reset();
    isConnectedMailbox.reset();
    params.clear();
}

void TesselHidBridgeChannel::setChannel (int newChannel)
{
    using namespace ParamData;

    // Only 0 or 1 is accepted, and only while channel is still -1, so any later call leaves the
    // bridge as built.
    if ((newChannel != 0 && newChannel != 1) || channel.load() >= 0)
        return;

    channel = newChannel;

    for (int id = 0; id < numParams; ++id)
    {
        // Channel 2's controls get dummies so that params stays indexed by parameter id, which
        // readHidFrame and getParameter rely on.
        if (isChannelControl (id) && channelOf (id) == channel2)
        {
            params.add (new juce::HidAutomatableParameterDummy (paramsManager, id));
            continue;
        }

        // Channel 1's controls drive the same control in hardware channel newChannel.
        const auto fieldId = isChannelControl (id) ? idFor (controlOf (id), newChannel) : id;
        auto* parameter = params.add (makeParameter (paramsManager, id, fieldId).release());
        // Registered silently, then started from the host's current value.
        paramsManager.addParamListener (parameter, id, juce::ZrParamsManager::registerSilently);
        parameter->paramInit (paramsManager.getParamValue (id));
    }

    isConnectedMailbox = std::make_unique<juce::ThreadBarierNonAutomatableParameter> (paramsManager, isConnected);
    quantizeParameter = makeSetting (paramsManager, quantizeKnobs);
    selectedChannelParameter = makeSetting (paramsManager, selectedChannel);
    inLevelLeftMailbox = std::make_unique<juce::ThreadBarierNonAutomatableParameter> (paramsManager, hardwareInLevelL);
    outLevelLeftMailbox = std::make_unique<juce::ThreadBarierNonAutomatableParameter> (paramsManager, hardwareOutLevelL);
    deviceInfoMailbox = std::make_unique<juce::ThreadBarierNonAutomatableParameter> (paramsManager, connectedDeviceInfo);
}

void TesselHidBridgeChannel::hidDeviceReceiveCallback (char* report, int, char*& reply, int& replyLength)
{
    // Loaded once so that the manager clearing the header mid-call cannot change which header this
    // call uses.
    auto* unitHeader = header.load();

    // Nothing happens before the bridge is attached and its channel set.
    if (unitHeader == nullptr || channel.load() < 0)
        return;

    using State = HidFrameState;

    switch (unitHeader->frameState.get())
    {
        case State::firstAnswer:
        case State::afterBulkChange:
            // In these states a reply is sent even when no parameter changed.
            answer (report, reply, replyLength, true);
            break;

        case State::exchange:
            // Joining a unit the other channel's instance already drives, its
            // SELECTED CHANNEL is the unit's: sending ours would flip it.
            if (! firstReportSeen.exchange (true))
                selectedChannelParameter->adoptHardwareValue (HidFrame::readRaw (report, HidFrame::fieldForSetting (ParamData::selectedChannel)));
            else
                readHidFrame (report);

            // In the exchange state a reply is built only when something was written into it.
            answer (report, reply, replyLength, false);
            break;

        case State::capture:
        case State::paused:
        case State::revert:
        case State::afterRevert:
        default:
            // No answer from a channel in the other states.
            return;
    }

    // Device information is refreshed only after an answering state, and at most once each
    // deviceInfoSeconds.
    const auto now = nowMs();

    if (secondsPassed (now, lastInfoMs, TesselHidBridgeStereo::deviceInfoSeconds))
    {
        lastInfoMs = now;
        deviceInfoMailbox->setValue (HidFrame::deviceInfoText (report));
    }
}

void TesselHidBridgeChannel::readHidFrame (const char* frame)
{
    // Comparison is with the last frame read, so a report identical to it is skipped entirely.
    if (std::equal (frame, frame + HidFrame::size, lastFrame))
        return;

    using namespace ParamData;
    const auto ch = channel.load();

    // Each control is read from this hardware channel's field into the instance's CH1 parameter.
    for (int control = 0; control < numControls; ++control)
        params[idFor (control, channel1)]->checkAndSendHidChanges (HidFrame::readRaw (frame, HidFrame::fieldForParam (idFor (control, ch))));

    // Whichever hardware channel this is, its levels go to the instance's left mailboxes.
    const auto inWord = ch == 0 ? HidFrame::inLevelLeft : HidFrame::inLevelRight;
    const auto outWord = ch == 0 ? HidFrame::outLevelLeft : HidFrame::outLevelRight;
    inLevelLeftMailbox->setValue ((double) HidFrame::readLevelDb (frame, inWord));
    outLevelLeftMailbox->setValue ((double) HidFrame::readLevelDb (frame, outWord));

    quantizeParameter->checkAndSendHidChanges (HidFrame::readRaw (frame, HidFrame::fieldForSetting (quantizeKnobs)));
    selectedChannelParameter->checkAndSendHidChanges (HidFrame::readRaw (frame, HidFrame::fieldForSetting (selectedChannel)));

    std::copy (frame, frame + HidFrame::size, lastFrame);
}

// The other channel's bridge may already have built this exchange's answer:
// both write into the one frame.
void TesselHidBridgeChannel::answer (const char* report, char* reply, int& replyLength, bool always)
{
    char work[HidFrame::size];
    // If the other bridge already built a full reply, that reply is the base, so its writes
    // survive. For example, channel 0 writes and sendAnswer sets replyLength to the frame size;
    // channel 1 then copies that reply and adds its own changes.
    const auto* base = replyLength == HidFrame::size ? reply : report;
    std::copy (base, base + HidFrame::size, work);
    int length = HidFrame::size;

    if (writeHidFrame (work, length) || always)
        sendAnswer (work, reply, replyLength);
}

bool TesselHidBridgeChannel::writeHidFrame (char* frame, int&)
{
    bool wrote = false;

    // shouldUpdate is called before the ||, so every parameter still writes after an earlier one
    // has; `wrote || …` would short-circuit and skip them.
    for (auto* parameter : params)
        wrote = parameter->shouldUpdate (frame) || wrote;

    if (quantizeParameter != nullptr)
        wrote = quantizeParameter->shouldUpdate (frame) || wrote;

    if (selectedChannelParameter != nullptr)
        wrote = selectedChannelParameter->shouldUpdate (frame) || wrote;

    // exchange clears the request, so the bootloader bit goes out in one frame only.
    if (bootloaderRequest.exchange (false))
    {
        frame[HidFrame::flagsByte] = (char) (frame[HidFrame::flagsByte] | HidFrame::bootloaderRequestBit);
        wrote = true;
    }

    return wrote;
}

void TesselHidBridgeChannel::forgetUnitState()
{
    for (auto* parameter : params)
        parameter->forgetUnitState();

    for (auto* setting : { quantizeParameter.get(), selectedChannelParameter.get() })
        if (setting != nullptr)
            setting->forgetUnitState();

    // The next report is compared against zeros instead of the frame read before the revert.
    std::fill (std::begin (lastFrame), std::end (lastFrame), char (0));
}

void TesselHidBridgeChannel::hidConnectionCallback (bool connected)
{
    // A lost unit's retries are scheduled before the loss is published.
    if (! connected)
    {
        pluginInstance.connectionLost();
        // After a reconnect, the first exchange report adopts the unit's SELECTED CHANNEL again.
        firstReportSeen = false;
    }

    // The mailbox does not exist before setChannel.
    if (isConnectedMailbox != nullptr)
        isConnectedMailbox->setValue (connected);
}

void TesselHidBridgeChannel::beginLoadingPreset()
{
    // In the paused state hidDeviceReceiveCallback returns without answering.
    if (auto* unitHeader = header.load())
        unitHeader->frameState.set (HidFrameState::paused);

    if (paramsManager.getNonAutomatableParamValue (ParamData::isConnected).equalsWithSameType (true))
    {
        // The changes are written into a throwaway zeroed frame that is never sent; a pending
        // bootloader request is consumed here too.
        char scratch[HidFrame::size] {};
        int length = HidFrame::size;
        writeHidFrame (scratch, length);
    }
}
