#include "ReportRig.h"

#include "FuzzerProcess.h"

#include <core/CommandIds.h>
#include <core/StateTreeReader.h>
#include <hardware/QlexUsbIds.h>

#include <cmath>

namespace tessel::fuzz
{
namespace
{
// One step of an input: a report, or something the message thread does.
enum class Step : std::uint8_t
{
    report,
    wrongLengthReport,
    pause,
    release,
    revert,
    hostValue,
    bootloader,
    undo,
    redo,
    passTime,
    numSteps
};

// A step that lets time pass moves the clock by its argument times this:
// up to 2.55 s, so both sides of the undo history's 500 ms grouping.
constexpr juce::uint32 msPerTimeUnit = 10;

// The values a host parameter may hold. A knob's detent range while
// QUANTIZE KNOBS is on maps positions, not its values, so the knobs are
// held to their plain ranges. SNAPSHOT's range is the host's 0..1, while
// the hub holds the snapshot's index.
juce::NormalisableRange<double> limitsOf (TesselParamsManager& hub, int id)
{
    if (id == ParamData::snapshot)
        return { 0.0, (double) (ParamData::numSnapshots - 1) };

    if (TesselParamsManager::isKnobId (id))
        return TesselParamsManager::getQuantizedRangeForId (id, false);

    return hub.getRangeForId (id);
}
} // namespace

// Listens last on a unit, so it sees the answer its bridge left in the reply.
struct ReportRig::AnswerTap final : juce::HidDevice::Listener
{
    AnswerTap (std::vector<Answer>& list, int unitIndex) : answers (list), unit (unitIndex) {}

    void hidDeviceReceiveCallback (char*, int, char*& reply, int& replyLength) override
    {
        if (replyLength != HidFrame::size || reply[HidFrame::replyMarkerByte] != HidFrame::replyMarker)
            return;

        Answer answer { unit, {} };
        std::copy (reply, reply + HidFrame::size, answer.frame.begin());
        answers.push_back (answer);
    }

    std::vector<Answer>& answers;
    const int unit;
};

// What the rig can see of the hubs and the bridges, item by item; an item's
// name is only written out for a difference.
struct ReportRig::Observed
{
    struct Item
    {
        const char* what;
        int instance, row, id;
        juce::var value;
    };

    void add (const char* what, int instance, int row, int id, juce::var value)
    {
        items.push_back ({ what, instance, row, id, std::move (value) });
    }

    void add (const char* what, juce::var value) { add (what, -1, -1, -1, std::move (value)); }

    // Values compare as values: the hub may hold a setting's 0 as 0.0.
    juce::String firstDifferenceFrom (const Observed& other) const
    {
        jassert (items.size() == other.items.size()); // observe() lists the same items every time

        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].value != other.items[i].value)
                return nameOf (items[i]) + " is " + items[i].value.toString() + ", was " + other.items[i].value.toString();

        return {};
    }

    static juce::String nameOf (const Item& item)
    {
        juce::String name;

        if (item.instance >= 0)
            name << "instance " << item.instance << "'s ";

        name << item.what;

        if (item.row >= 0)
            name << " " << item.row;

        if (item.id >= 0)
            name << " " << item.id;

        return name;
    }

    std::vector<Item> items;
};

ReportRig::ReportRig()
    : accessor (host, (juce::uint16) QlexUsbIds::vendorId, (juce::uint16) QlexUsbIds::productId),
      stereoUnit (accessor, 1),
      sharedUnit (accessor, 2)
{
    for (int i = 0; i < 3; ++i)
    {
        instance (i).paramsManager.getUndoManager().setClock ([this] { return inputClockMs; });

        // No connection attempts of their own: the rig attaches the bridges.
        instance (i).paramsManager.setNonAutomatableParamValue (nullptr, ParamData::processorBusCount, 0);
        deliverQueuedMessages();
        juce::MemoryBlock state;
        instance (i).getStateInformation (state);
        initialStates[(size_t) i] = TesselStateTreeReader::read (state.getData(), state.getSize());
    }

    stereoTap = std::make_unique<AnswerTap> (answers, 0);
    sharedTap = std::make_unique<AnswerTap> (answers, 1);

    for (auto* unit : { &stereoUnit, &sharedUnit })
        unit->state = juce::HidDevice::open;

    // What every input is to start from: units connected once before, and
    // connected again.
    connectUnits (seedSerial);
    startInput (nullptr, 0);
    firstObserved = std::make_unique<Observed> (observe());
}

ReportRig::~ReportRig()
{
    disconnectUnits();
    deliverQueuedMessages();
}

TesselPluginInstance& ReportRig::instance (int index)
{
    return index == 0 ? stereoInstance : index == 1 ? leftInstance
                                                    : rightInstance;
}

juce::int64 ReportRig::serialFor (const std::uint8_t* data, std::size_t size) noexcept
{
    switch (size > 0 ? data[0] % 3 : 0)
    {
        case 1: return -1;
        case 2: return 0;
        default: return seedSerial;
    }
}

juce::String ReportRig::startInput (const std::uint8_t* data, std::size_t size)
{
    disconnectUnits();
    resetHubs();
    unitSerial = serialFor (data, size);
    connectUnits (unitSerial);

    // Last, once whatever the restore and the connection set off has arrived.
    for (int i = 0; i < 3; ++i)
        instance (i).paramsManager.getUndoManager().startAfresh();

    answers.clear();

    if (firstObserved == nullptr)
        return {};

    return observe().firstDifferenceFrom (*firstObserved);
}

// As a lost unit: the bridges hear it, the messages they post arrive, and
// the instances drop them before they try again.
void ReportRig::disconnectUnits()
{
    if (auto* bridge = stereoInstance.stereoBridge.get())
    {
        bridge->hidConnectionCallback (false);
        stereoUnit.removeListener (bridge);
    }

    if (header != nullptr)
    {
        header->hidConnectionCallback (false);
        sharedUnit.removeListener (header.get());
    }

    stereoUnit.removeListener (stereoTap.get());
    sharedUnit.removeListener (sharedTap.get());
    deliverQueuedMessages();

    for (auto* mono : { &leftInstance, &rightInstance })
        if (mono->channelBridge != nullptr)
            mono->channelBridge->header = nullptr;

    header.reset();
    stereoInstance.stereoBridge.reset();
    leftInstance.channelBridge.reset();
    rightInstance.channelBridge.reset();
}

void ReportRig::resetHubs()
{
    for (int i = 0; i < 3; ++i)
    {
        // From the tree read once: reading the state again for every
        // input would take most of the input's time.
        auto& hub = instance (i).paramsManager;
        hub.restoreState (initialStates[(size_t) i], false);
        deliverSettings (hub);
    }
}

// As the connection manager attaches new bridges, then the units open.
void ReportRig::connectUnits (juce::int64 serial)
{
    stereoInstance.stereoBridge = std::make_unique<TesselHidBridgeStereo> (stereoInstance, stereoInstance.paramsManager);
    stereoInstance.stereoBridge->unitSerial = serial;
    stereoUnit.addListener (stereoInstance.stereoBridge.get());
    stereoUnit.addListener (stereoTap.get());

    header = std::make_unique<TesselHidBridgeHeader> (serial);

    for (auto channel : { 0, 1 })
    {
        auto& mono = instance (1 + channel);
        mono.channelBridge = std::make_unique<TesselHidBridgeChannel> (mono, mono.paramsManager);
        mono.channelBridge->header = header.get();
        mono.channelBridge->setChannel (channel);
        (channel == 0 ? header->channel0 : header->channel1) = mono.channelBridge.get();
    }

    sharedUnit.addListener (header.get());
    sharedUnit.addListener (sharedTap.get());

    stereoInstance.stereoBridge->hidConnectionCallback (true);
    header->hidConnectionCallback (true);
    deliverQueuedMessages();
}

ReportRig::Observed ReportRig::observe()
{
    Observed seen;

    for (int i = 0; i < 3; ++i)
    {
        auto& hub = instance (i).paramsManager;

        for (int id = 0; id < ParamData::numParams; ++id)
        {
            seen.add ("parameter", i, -1, id, hub.getParamValue (id));
            seen.add ("open gestures of parameter", i, -1, id, hub.getGestureCount (id));
        }

        for (int id = 0; id < ParamData::numNotAutomatableParams; ++id)
            seen.add ("setting", i, -1, id, hub.getNonAutomatableParamValue (id));

        const auto& store = hub.getSnapshotStore();
        seen.add ("current snapshot", i, -1, -1, store.currentSnapshot);
        seen.add ("clipboard's validity", i, -1, -1, store.clipboardValid);

        for (int row = 0; row < TesselSnapshotStore::numRows; ++row)
            for (int id = 0; id < TesselSnapshotStore::numIds; ++id)
                seen.add ("snapshot row, parameter", i, row, id, store.at (row, id));
    }

    const auto& stereo = *stereoInstance.stereoBridge;
    seen.add ("the stereo bridge's frame state", (int) stereo.frameState.get());
    seen.add ("the stereo bridge's captured report", stereo.holdsConnectionCapture());
    seen.add ("the stereo bridge's bootloader request", stereo.bootloaderRequest.load());
    seen.add ("the header's frame state", (int) header->frameState.get());
    seen.add ("the header's captured report", header->holdsConnectionCapture());
    seen.add ("the left channel bridge's bootloader request", leftInstance.channelBridge->bootloaderRequest.load());
    seen.add ("the right channel bridge's bootloader request", rightInstance.channelBridge->bootloaderRequest.load());
    seen.add ("the stereo unit's listeners", stereoUnit.getNumListeners());
    seen.add ("the shared unit's listeners", sharedUnit.getNumListeners());
    return seen;
}

void ReportRig::runSteps (const std::uint8_t* data, std::size_t size)
{
    const auto stampSerial = (juce::uint32) (unitSerial < 0 ? seedSerial : unitSerial);
    std::size_t at = 1; // past the serial number's byte

    while (size >= at + 2)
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

                // A marked report is the unit's own (or, with no serial
                // known, one naming the seed reports' unit).
                if ((argument & 2) != 0)
                    for (int i = 0; i < 4; ++i)
                        frame[HidFrame::serialNumberByte + i] = (std::uint8_t) (stampSerial >> (8 * (3 - i)));

                auto& unit = (argument & 1) != 0 ? sharedUnit : stereoUnit;
                unit.getHidStruct().hidInputReport (frame, length);
                break;
            }

            case Step::pause: instance (argument % 3).pauseBridges(); break;
            case Step::release: instance (argument % 3).releaseBridges(); break;
            case Step::revert: instance (argument % 3).revertHardwareSettings(); break;

            case Step::hostValue:
            {
                if (at >= size)
                    break;

                auto& hub = instance (argument % 3).paramsManager;
                const auto id = (argument / 3) % ParamData::numParams;

                if (auto* parameter = hub.getDawParameter (id))
                    parameter->setValueNotifyingHost ((float) data[at] / 255.0f);

                // At once, where the hub's poller would by the clock: a
                // host change never lands in a later input.
                hub.deliverHostChanges();

                ++at;
                break;
            }

            case Step::bootloader:
                stereoInstance.stereoBridge->bootloaderRequest = true;
                leftInstance.channelBridge->bootloaderRequest = (argument & 1) != 0;
                break;

            case Step::undo:
            case Step::redo:
                instance (argument % 3).paramsManager.getSnapshotCommands().handle (step == Step::undo ? Ids::zrTessel::undo : Ids::zrTessel::redo);
                break;

            case Step::passTime: inputClockMs += argument * msPerTimeUnit; break;

            case Step::numSteps:
                break;
        }

        deliverQueuedMessages();
    }

    for (int i = 0; i < 3; ++i)
        deliverSettings (instance (i).paramsManager);
}

juce::String ReportRig::findValueOutOfRange()
{
    for (int i = 0; i < 3; ++i)
    {
        auto& hub = instance (i).paramsManager;

        for (int id = 0; id < ParamData::numParams; ++id)
        {
            const auto value = (double) hub.getParamValue (id);
            const auto range = limitsOf (hub, id);

            if (! std::isfinite (value) || value < range.start - 1.0e-4 || value > range.end + 1.0e-4)
                return "instance " + juce::String (i) + ": parameter " + juce::String (id) + " is " + juce::String (value)
                       + ", outside " + juce::String (range.start) + ".." + juce::String (range.end);
        }
    }

    return {};
}
} // namespace tessel::fuzz
