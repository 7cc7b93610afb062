/*
 * The stereo bridge's constructor builds the link parameter, one linker per control pairing the
 * two channels' mirrored parameters, the two settings, and mailboxes for the connection state, the
 * level words and device information. Each report goes through stepFrameState, which calls back
 * into revertToCapture or answerReport; these read the report into the parameters with
 * readHidFrame and overlay pending changes with writeHidFrame. lastFrame lets an unchanged report
 * be skipped, and forgetUnitState clears it so the next one is read in full. The message thread
 * pauses the exchange with beginLoadingPreset and afterwards restores per-channel values with
 * sendEachChannelItsOwnValues.
 */
#include "HidBridgeStereo.h"

#include <core/Main.h>

TesselHidBridgeStereo::TesselHidBridgeStereo (TesselPluginInstance& instance, TesselParamsManager& hub)
    : pluginInstance (instance), paramsManager (hub)
{
    using namespace ParamData;

    linkParameter = makeParameter (hub, channelLinked, channelLinked);
    hub.addParamListener (linkParameter.get(), channelLinked, juce::ZrParamsManager::registerSilently);
    // Seeded from the hub's current value, so the first answer carries what the plug-in already
    // holds.
    linkParameter->paramInit (hub.getParamValue (channelLinked));

    for (int control = 0; control < numControls; ++control)
    {
        const auto left = idFor (control, channel1), right = idFor (control, channel2);
        // Linkers are added in control order; readHidFrame depends on this when it indexes them as
        // linkers[control]. Each channel's parameter drives the field of its own id.
        auto* linker = linkers.add (new HidStereoLinker (hub, left, right, channelLinked,
                                                         makeParameter (hub, left, left),
                                                         makeParameter (hub, right, right)));
        linker->paramInit();
    }

    isConnectedMailbox = std::make_unique<juce::ThreadBarierNonAutomatableParameter> (hub, isConnected);
    quantizeParameter = makeSetting (hub, quantizeKnobs);
    selectedChannelParameter = makeSetting (hub, selectedChannel);

    // Mailbox ids run from hardwareInLevelL in LevelWord order, so each level word lands in the
    // mailbox of the same offset.
    for (int word = 0; word < HidFrame::numLevelWords; ++word)
        levelMailboxes[(size_t) word] = std::make_unique<juce::ThreadBarierNonAutomatableParameter> (hub, hardwareInLevelL + word);

    deviceInfoMailbox = std::make_unique<juce::ThreadBarierNonAutomatableParameter> (hub, connectedDeviceInfo);
}

TesselHidBridgeStereo::~TesselHidBridgeStereo()
{
    // The hub's listener entry is removed while linkParameter still exists, before anything is
    // destroyed.
    paramsManager.removeParamListener (linkParameter.get(), ParamData::channelLinked);

    deviceInfoMailbox.reset();
    for (auto& mailbox : levelMailboxes)
        mailbox.reset();
    selectedChannelParameter.reset();
    quantizeParameter.reset();
    isConnectedMailbox.reset();
    linkers.clear();
    linkParameter.reset();
}

void TesselHidBridgeStereo::hidDeviceReceiveCallback (char* report, int length, char*& reply, int& replyLength)
{
    const auto fromUnit = stepFrameState (frameState, connectionCapture, *this, unitSerial.load(), report, length, reply, replyLength);

    const auto now = nowMs();

    // replyLength equals the frame size only when an answer went out for this report.
    if (replyLength == HidFrame::size)
    {
        lastFrameSentMs = now;
    }
    else if (secondsPassed (now, lastFrameSentMs, keepAliveSeconds))
    {
        HidFrame::fillKeepAlive (reply);
        replyLength = HidFrame::size;
        lastFrameSentMs = now;
    }

    // Only reports from the attached unit count. Because lastInfoMs starts at 0 and nowMs is
    // wall-clock time, the first such report posts device info at once, and later ones at most
    // every 60 seconds.
    if (fromUnit && secondsPassed (now, lastInfoMs, deviceInfoSeconds))
    {
        lastInfoMs = now;
        deviceInfoMailbox->setValue (HidFrame::deviceInfoText (report));
    }
}

void TesselHidBridgeStereo::revertToCapture (const char* captured, char*& reply, int& replyLength)
{
    // Clearing first keeps the captured report from being skipped as unchanged in readHidFrame,
    // and drops what the parameters were still awaiting.
    forgetUnitState();
    readHidFrame (captured, HidFrame::size);
    sendAnswer (captured, reply, replyLength);
}

// The first answer goes out whole, and reads nothing from the unit yet.
void TesselHidBridgeStereo::answerReport (char* report, int, char*& reply, int& replyLength, bool firstAnswer)
{
    if (! firstAnswer)
        readHidFrame (report, HidFrame::size);

    // On the first answer always is true, so the frame goes out even when no field is pending.
    answer (report, reply, replyLength, firstAnswer);
}

// The captured settings win over whatever was sent and not yet confirmed.
void TesselHidBridgeStereo::forgetUnitState()
{
    linkParameter->forgetUnitState();

    for (auto* linker : linkers)
        linker->forgetUnitState();

    quantizeParameter->forgetUnitState();
    selectedChannelParameter->forgetUnitState();
    // With lastFrame zeroed, the next readHidFrame compares against zeros and so reads any report
    // that has content.
    std::fill (std::begin (lastFrame), std::end (lastFrame), char (0));
}

void TesselHidBridgeStereo::answer (const char* report, char* reply, int& replyLength, bool always)
{
    char work[HidFrame::size];
    // The reply is the unit's own report with the changed fields written over it; the report
    // buffer itself stays untouched.
    std::copy (report, report + HidFrame::size, work);
    int length = HidFrame::size;

    if (writeHidFrame (work, length) || always)
        sendAnswer (work, reply, replyLength);
}

bool TesselHidBridgeStereo::writeHidFrame (char* frame, int&)
{
    auto wrote = linkParameter->shouldUpdate (frame);

    for (auto* linker : linkers)
        wrote = linker->shouldUpdate (frame) || wrote;

    wrote = quantizeParameter->shouldUpdate (frame) || wrote;
    wrote = selectedChannelParameter->shouldUpdate (frame) || wrote;

    // exchange clears the request as it reads it, so the bit goes into exactly one written frame.
    if (bootloaderRequest.exchange (false))
    {
        frame[HidFrame::flagsByte] = (char) (frame[HidFrame::flagsByte] | HidFrame::bootloaderRequestBit);
        wrote = true;
    }

    return wrote;
}

void TesselHidBridgeStereo::readHidFrame (const char* frame, int)
{
    // An identical report changes nothing. The level mailboxes are skipped too, because their
    // words sit in the same frame.
    if (std::equal (frame, frame + HidFrame::size, lastFrame))
        return;

    using namespace ParamData;

    for (int control = 0; control < numControls; ++control)
        for (auto channel : { channel1, channel2 })
        {
            const auto id = idFor (control, channel);
            linkers[control]->checkAndSendHidChanges (id, HidFrame::readRaw (frame, HidFrame::fieldForParam (id)));
        }

    quantizeParameter->checkAndSendHidChanges (HidFrame::readRaw (frame, HidFrame::fieldForSetting (quantizeKnobs)));
    selectedChannelParameter->checkAndSendHidChanges (HidFrame::readRaw (frame, HidFrame::fieldForSetting (selectedChannel)));

    // The link goes last. Switched on, it copies the selected channel onto
    // the other, and the hub takes these updates in the order they are
    // triggered here: the copy finds this report's controls and selection.
    // One still pending from an earlier report keeps its earlier place, ahead
    // of the link all the same; a link still pending was switched by an
    // earlier report, whose own controls are ahead of it.
    linkParameter->checkAndSendHidChanges (HidFrame::readRaw (frame, HidFrame::fieldForParam (channelLinked)));

    for (int word = 0; word < HidFrame::numLevelWords; ++word)
        levelMailboxes[(size_t) word]->setValue ((double) HidFrame::readLevelDb (frame, (HidFrame::LevelWord) word));

    std::copy (frame, frame + HidFrame::size, lastFrame);
}

void TesselHidBridgeStereo::hidConnectionCallback (bool connected)
{
    // A lost unit's retries are scheduled before the loss is published.
    if (! connected)
    {
        connectionCapture.forget();
        frameState.set (HidFrameState::capture);
        pluginInstance.connectionLost();
    }

    isConnectedMailbox->setValue (connected);
}

void TesselHidBridgeStereo::beginLoadingPreset()
{
    frameState.set (HidFrameState::paused);

    // equalsWithSameType counts only a boolean true as connected.
    if (paramsManager.getNonAutomatableParamValue (ParamData::isConnected).equalsWithSameType (true))
    {
        char scratch[HidFrame::size] {};
        int length = HidFrame::size;
        // The scratch frame is thrown away; all that stays is whatever shouldUpdate records in the
        // parameters.
        writeHidFrame (scratch, length);
    }
}

void TesselHidBridgeStereo::sendEachChannelItsOwnValues()
{
    for (auto* linker : linkers)
        linker->sendEachChannelItsOwnValue();
}
