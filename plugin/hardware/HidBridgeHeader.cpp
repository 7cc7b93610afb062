/*
 * Reports arrive here first. stepFrameState advances the shared frame state and calls back
 * revertToCapture or answerReport, which hand the report to the attached channel bridges, channel
 * 0 then channel 1, and finish the one reply they build together. After that, a keep-alive frame
 * is sent when no reply was built and keepAliveSeconds have passed since the last frame sent.
 */
#include "HidBridgeHeader.h"

#include "HidBridgeChannel.h"
#include "HidBridgeStereo.h"

void TesselHidBridgeHeader::hidDeviceReceiveCallback (char* report, int length, char*& reply, int& replyLength)
{
    stepFrameState (frameState, connectionCapture, *this, serialNumber, report, length, reply, replyLength);

    const auto now = HidBridgeShared::nowMs();

    // The keep-alive is sent only when no reply is already going out.
    if (replyLength != HidFrame::size && HidBridgeShared::secondsPassed (now, lastFrameSentMs, TesselHidBridgeStereo::keepAliveSeconds))
    {
        HidFrame::fillKeepAlive (reply);
        replyLength = HidFrame::size;
    }

    // Any full reply, keep-alive or not, restarts the keep-alive interval.
    if (replyLength == HidFrame::size)
        lastFrameSentMs = now;
}

void TesselHidBridgeHeader::revertToCapture (const char* captured, char*& reply, int& replyLength)
{
    // Both bridges forget their state first, so the restored settings are read back as the unit's
    // own.
    for (auto* channel : { channel0.load(), channel1.load() })
        if (channel != nullptr)
            channel->forgetUnitState();

    HidBridgeShared::sendAnswer (captured, reply, replyLength);
    finish (reply, replyLength);
}

// Each channel bridge answers by the shared state itself.
void TesselHidBridgeHeader::answerReport (char* report, int length, char*& reply, int& replyLength, bool)
{
    // Channel 1 runs second and builds on whatever channel 0 already put in reply.
    for (auto* channel : { channel0.load(), channel1.load() })
        if (channel != nullptr)
            channel->hidDeviceReceiveCallback (report, length, reply, replyLength);

    finish (reply, replyLength);
}

// Two mono instances always leave the unit's channels unlinked.
void TesselHidBridgeHeader::finish (char* reply, int& replyLength) noexcept
{
    // A reply length below 1 means neither bridge answered, and nothing is sent.
    if (replyLength < 1)
        return;

    reply[HidFrame::replyMarkerByte] = HidFrame::replyMarker;
    reply[HidFrame::flagsByte] = (char) (reply[HidFrame::flagsByte] & ~HidFrame::channelLinkedBit);
    replyLength = HidFrame::size;
}

void TesselHidBridgeHeader::hidConnectionCallback (bool connected)
{
    for (auto* channel : { channel0.load(), channel1.load() })
        if (channel != nullptr)
            channel->hidConnectionCallback (connected);

    // After a loss, the next connection starts from a first answer.
    if (! connected)
        frameState.set (HidFrameState::firstAnswer);
}
