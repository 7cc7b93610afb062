// Feeds arbitrary input reports, of the frame's length and of any other, the
// way the HID thread hands them on: into a stereo bridge, and into the header
// of a unit shared by two channel bridges, each on a plug-in instance with a
// real hub. A report carries the bound unit's serial number or the input's
// own bytes there: the unit's reports reach the exchange, and strays are
// dropped on their way in. An input of even length binds the bridges to the
// unit's serial number, one of odd length leaves it unknown, so the report
// captured at connection tells the unit's reports apart. Between reports the
// input may pause, release or revert the bridges and move host parameters,
// as the message thread does. No input may crash, hang or leave a host
// parameter outside its range.
#include "FuzzerProcess.h"

#include <hardware/HidBridgeChannel.h>
#include <hardware/HidBridgeHeader.h>
#include <hardware/HidBridgeStereo.h>
#include <support/SimulatedHidBus.h>

#include <cmath>
#include <cstdio>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace
{
using tessel::fuzz::deliverQueuedMessages;

// The serial number both bridges are bound to, as in the seed reports.
constexpr juce::uint32 boundSerial = 1234;

// Built once per process: three instances, their bridges and the two
// devices the reports arrive on. Each input starts from the same state.
struct Rig
{
    Rig()
    {
        for (int i = 0; i < 3; ++i)
        {
            // No connection attempts of their own: the rig attaches the bridges.
            instance (i).paramsManager.setNonAutomatableParamValue (nullptr, ParamData::processorBusCount, 0);
            deliverQueuedMessages();
            instance (i).getStateInformation (initialStates[(size_t) i]);
        }

        stereoInstance.stereoBridge = std::make_unique<TesselHidBridgeStereo> (stereoInstance, stereoInstance.paramsManager);
        stereoInstance.stereoBridge->unitSerial = boundSerial;
        leftInstance.channelBridge = std::make_unique<TesselHidBridgeChannel> (leftInstance, leftInstance.paramsManager);
        rightInstance.channelBridge = std::make_unique<TesselHidBridgeChannel> (rightInstance, rightInstance.paramsManager);
        leftInstance.channelBridge->setChannel (0);
        rightInstance.channelBridge->setChannel (1);

        stereoUnit.addListener (stereoInstance.stereoBridge.get());
        useHeader (boundHeader);

        for (auto* unit : { &stereoUnit, &sharedUnit })
            unit->state = juce::HidDevice::open;
    }

    TesselPluginInstance& instance (int index)
    {
        return index == 0 ? stereoInstance : index == 1 ? leftInstance
                                                        : rightInstance;
    }

    // The shared unit's header: the channel bridges meet in it.
    void useHeader (TesselHidBridgeHeader& next)
    {
        if (header != nullptr)
        {
            sharedUnit.removeListener (header);
            header->channel0 = header->channel1 = nullptr;
        }

        header = &next;
        header->channel0 = leftInstance.channelBridge.get();
        header->channel1 = rightInstance.channelBridge.get();
        leftInstance.channelBridge->header = header;
        rightInstance.channelBridge->header = header;
        sharedUnit.addListener (header);
    }

    // Back to a freshly connected unit and the instances' first state.
    void reset (bool serialKnown)
    {
        stereoInstance.stereoBridge->unitSerial = serialKnown ? (juce::int64) boundSerial : -1;
        useHeader (serialKnown ? boundHeader : unboundHeader);

        for (int i = 0; i < 3; ++i)
        {
            auto& state = initialStates[(size_t) i];
            auto& hub = instance (i).paramsManager;
            hub.setStateInformation (state.getData(), (int) state.getSize(), false);

            for (int id = 0; id < ParamData::numNotAutomatableParams; ++id)
                hub.getSettingMailbox (id)->deliverNow();
        }

        for (auto connected : { false, true })
        {
            stereoInstance.stereoBridge->hidConnectionCallback (connected);
            header->hidConnectionCallback (connected);
        }

        deliverQueuedMessages();
    }

    // The values a host parameter may hold. A knob's detent range while
    // QUANTIZE KNOBS is on maps positions, not its values, so the knobs
    // are held to their plain ranges. SNAPSHOT's range is the host's 0..1,
    // while the hub holds the snapshot's index.
    static juce::NormalisableRange<double> limitsOf (TesselParamsManager& hub, int id)
    {
        using namespace ParamData;

        if (id == snapshot)
            return { 0.0, (double) (numSnapshots - 1) };

        switch (ParamData::isChannelControl (id) ? controlOf (id) : -1)
        {
            case loBoost:
            case loCut:
            case hiBoostCurve:
            case hiBoost:
            case hiCut:
            case gain:
                return TesselParamsManager::getQuantizedRangeForId (id, false);
            default:
                return hub.getRangeForId (id);
        }
    }

    void checkRanges()
    {
        for (int i = 0; i < 3; ++i)
        {
            auto& hub = instance (i).paramsManager;

            for (int id = 0; id < ParamData::numParams; ++id)
            {
                const auto value = hub.getParamValue (id);
                const auto range = limitsOf (hub, id);

                if (! std::isfinite (value) || value < range.start - 1.0e-4 || value > range.end + 1.0e-4)
                {
                    std::fprintf (stderr, "instance %d: parameter %d is %g, outside %g..%g\n",
                                  i, id, (double) value, range.start, range.end);
                    std::abort();
                }
            }
        }
    }

    tessel::test::SimulatedHidBus bus; // no unit: the manager finds nothing real
    TesselPluginInstance stereoInstance, leftInstance, rightInstance;
    std::array<juce::MemoryBlock, 3> initialStates;
    TesselHidBridgeHeader boundHeader { boundSerial }, unboundHeader;
    TesselHidBridgeHeader* header = nullptr;
    juce::HidManager host { "reportFuzzer" }; // never started: the fuzzer is its HID thread
    juce::HidIOAccessor accessor { host, (juce::uint16) QlexUsbIds::vendorId, (juce::uint16) QlexUsbIds::productId };
    juce::HidDevice stereoUnit { accessor, 1 }, sharedUnit { accessor, 2 };
};

Rig* rig = nullptr;

// One step of the input: a report, or something the message thread does.
enum class Step : std::uint8_t
{
    report,
    wrongLengthReport,
    pause,
    release,
    revert,
    hostValue,
    bootloader,
    numSteps
};
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    tessel::fuzz::startFuzzerProcess();
    rig = new Rig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    rig->reset ((size % 2) == 0);

    std::size_t at = 0;

    while (size - at >= 2)
    {
        const auto step = (Step) (data[at] % (std::uint8_t) Step::numSteps);
        const auto argument = data[at + 1];
        at += 2;

        switch (step)
        {
            case Step::report:
            case Step::wrongLengthReport:
            {
                // Bytes past the input's end read as zero.
                const auto length = step == Step::report ? HidFrame::size : (int) (argument % 130);
                std::uint8_t frame[130] {};
                const auto available = std::min ((std::size_t) length, size - at);
                std::copy_n (data + at, available, frame);
                at += available;

                if ((argument & 2) != 0)
                    for (int i = 0; i < 4; ++i)
                        frame[HidFrame::serialNumberByte + i] = (std::uint8_t) (boundSerial >> (8 * (3 - i)));

                auto& unit = (argument & 1) != 0 ? rig->sharedUnit : rig->stereoUnit;
                unit.getHidStruct().hidInputReport (frame, length);
                break;
            }

            case Step::pause: rig->instance (argument % 3).pauseBridges(); break;
            case Step::release: rig->instance (argument % 3).releaseBridges(); break;
            case Step::revert: rig->instance (argument % 3).revertHardwareSettings(); break;

            case Step::hostValue:
            {
                if (at >= size)
                    break;

                auto& hub = rig->instance (argument % 3).paramsManager;
                const auto id = (argument / 3) % ParamData::numParams;

                if (auto* parameter = hub.getDawParameter (id))
                    parameter->setValueNotifyingHost ((float) data[at] / 255.0f);

                ++at;
                break;
            }

            case Step::bootloader:
                rig->stereoInstance.stereoBridge->bootloaderRequest = true;
                rig->leftInstance.channelBridge->bootloaderRequest = (argument & 1) != 0;
                break;

            case Step::numSteps:
                break;
        }

        deliverQueuedMessages();
    }

    for (int i = 0; i < 3; ++i)
        for (int id = 0; id < ParamData::numNotAutomatableParams; ++id)
            rig->instance (i).paramsManager.getSettingMailbox (id)->deliverNow();

    rig->checkRanges();
    return 0;
}
