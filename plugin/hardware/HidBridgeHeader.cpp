#include "HidBridgeHeader.h"

#include "HidBridgeChannel.h"
#include "HidBridgeStereo.h"

void TesselHidBridgeHeader::hidDeviceReceiveCallback (char* report, int length, char*& reply, int& replyLength)
{
    using State = HidFrameState;
    const auto state = frameState.get();

    if (state != State::revert)
        connectionCapture.keepIfNone (report);

    switch (state)
    {
        case State::revert:
            // Nothing captured yet: nothing to go back to, so this report
            // becomes the capture instead of a frame of zeros to the unit.
            if (connectionCapture.isHeld())
            {
                for (auto* channel : { channel0.load(), channel1.load() })
                    if (channel != nullptr)
                        channel->forgetUnitState();

                HidBridgeShared::sendAnswer (connectionCapture.getFrame(), reply, replyLength);
                finish (reply, replyLength);
                frameState.advance (state, State::afterRevert);
                break;
            }
            [[fallthrough]];

        case State::capture:
            connectionCapture.keep (report);
            frameState.advance (state, State::firstAnswer);
            break;

        case State::firstAnswer:
        case State::afterBulkChange:
            forward (report, length, reply, replyLength);

            if (replyLength == HidFrame::size)
                frameState.advance (state, State::exchange);
            break;

        case State::exchange:
            forward (report, length, reply, replyLength);
            break;

        case State::afterRevert:
            frameState.advance (state, State::exchange);
            break;

        default:
            break;
    }

    const auto now = HidBridgeShared::nowMs();

    if (replyLength != HidFrame::size && HidBridgeShared::secondsPassed (now, lastFrameSentMs, TesselHidBridgeStereo::keepAliveSeconds))
    {
        HidFrame::fillKeepAlive (reply);
        replyLength = HidFrame::size;
    }

    if (replyLength == HidFrame::size)
        lastFrameSentMs = now;
}

void TesselHidBridgeHeader::forward (char* report, int length, char*& reply, int& replyLength)
{
    for (auto* channel : { channel0.load(), channel1.load() })
        if (channel != nullptr)
            channel->hidDeviceReceiveCallback (report, length, reply, replyLength);

    finish (reply, replyLength);
}

// Two mono instances always leave the unit's channels unlinked.
void TesselHidBridgeHeader::finish (char* reply, int& replyLength) noexcept
{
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

    if (! connected)
        frameState.set (HidFrameState::firstAnswer);
}
