#include "Main.h"

#include "CommandIds.h"
#include <hardware/HidManager.h>

// How an instance binds itself to a QLEX unit: a stereo instance takes a
// whole unit, a mono instance one channel of it. The chosen unit and channel
// are settings saved with the host state, so a reopened project finds its
// unit again; when no single choice exists the window is asked to open the
// device selector.

namespace
{
constexpr int stereoChannel = 2;
}

void TesselPluginInstance::startConnectionTimer()
{
    const juce::ScopedLock sl (connectionTimerLock);
    startTimer (connectionPeriodMs);
    connectionTimerRunning = true;
}

void TesselPluginInstance::stopConnectionTimer()
{
    const juce::ScopedLock sl (connectionTimerLock);
    stopTimer();
    connectionTimerRunning = false;
}

void TesselPluginInstance::timerCallback()
{
    using namespace ParamData;

    if (! (bool) paramsManager.getNonAutomatableParamValue (shouldBeConnected))
        return;

    stopConnectionTimer();

    if ((bool) paramsManager.getNonAutomatableParamValue (isConnected))
    {
        startConnectionTimer();
        return;
    }

    // Any other layout drives no unit: parked until the layout changes.
    switch ((int) paramsManager.getNonAutomatableParamValue (processorBusCount))
    {
        case 1: attemptMonoConnection(); break;
        case 2: attemptStereoConnection(); break;
        default: break;
    }
}

void TesselPluginInstance::attemptStereoConnection()
{
    using namespace ParamData;

    auto bridge = std::make_unique<TesselHidBridgeStereo> (*this, paramsManager);
    auto serial = (juce::int64) paramsManager.getNonAutomatableParamValue (connectedDevSn);
    bool connected = false;

    if (serial != 0)
    {
        // A unit remembered by a mono instance: the user has to choose.
        if ((int) paramsManager.getNonAutomatableParamValue (connectedDevChannel) != stereoChannel)
            return;

        connected = hidManager.connectIfSerialNo (serial, bridge.get());
    }
    else
    {
        long long found = 0;
        connected = hidManager.connectIfOneDevice (bridge.get(), found);
        serial = found;

        if (! connected && hidManager.getNumFreeDevices() >= 1)
            sendDeviceSelectorRequest();
    }

    if (! connected)
    {
        startConnectionTimer();
        return;
    }

    paramsManager.setNonAutomatableParamValue (nullptr, connectedDevSn, juce::var (serial));
    paramsManager.setNonAutomatableParamValue (nullptr, connectedDevChannel, stereoChannel);

    // The bridge it replaces (one whose unit was lost) goes once the new one is in place.
    auto previous = std::exchange (stereoBridge, std::move (bridge));
}

void TesselPluginInstance::attemptMonoConnection()
{
    using namespace ParamData;

    auto bridge = std::make_unique<TesselHidBridgeChannel> (*this, paramsManager);
    const auto serial = (juce::int64) paramsManager.getNonAutomatableParamValue (connectedDevSn);
    const auto channel = (int) paramsManager.getNonAutomatableParamValue (connectedDevChannel);

    // Channel 2 was remembered by a stereo instance (or is garbage): the user has to choose.
    if ((juce::uint32) channel > 1)
        return;

    bool connected = false;

    if (serial != 0)
    {
        connected = hidManager.connectIfSerialAndChannel (bridge.get(), serial, channel);

        if (connected)
            paramsManager.setNonAutomatableParamValue (nullptr, connectedDevSn, juce::var (serial));
    }
    else
    {
        long long found = 0;
        int foundChannel = 0;
        connected = hidManager.connectIfOneChannel (bridge.get(), found, foundChannel);

        if (connected)
        {
            paramsManager.setNonAutomatableParamValue (nullptr, connectedDevSn, juce::var ((juce::int64) found));
            paramsManager.setNonAutomatableParamValue (nullptr, connectedDevChannel, foundChannel);
        }
        else if (hidManager.getNumUnconnectedChannels() >= 1)
        {
            sendDeviceSelectorRequest();
        }
    }

    if (! connected)
    {
        startConnectionTimer();
        return;
    }

    auto previous = std::exchange (channelBridge, std::move (bridge));
}

void TesselPluginInstance::sendDeviceSelectorRequest()
{
    sendCommand (std::make_unique<juce::ZrCommand> (Ids::zrTessel::showDeviceSelector));
}

void TesselPluginInstance::disconnect()
{
    if (stereoBridge != nullptr)
    {
        hidManager.disconnect (stereoBridge.get());
        stereoBridge.reset();
    }

    if (channelBridge != nullptr)
    {
        hidManager.disconnect (channelBridge.get());
        channelBridge.reset();
    }

    startConnectionTimer();
}

void TesselPluginInstance::connectionLost()
{
    // The retries are scheduled before the loss is published: whoever sees
    // the unit gone (on the message thread, while this runs on the HID
    // thread) also finds the next attempt on its way.
    startConnectionTimer();
    isConnectedMailbox.setValue (false);
}
