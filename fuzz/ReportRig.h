#pragma once

#include <core/Main.h>
#include <hardware/HidBridgeChannel.h>
#include <hardware/HidBridgeHeader.h>
#include <hardware/HidBridgeStereo.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessel::fuzz
{
// Three plug-in instances with real hubs and the two units their bridges
// talk to: a stereo instance driving one unit whole, and two mono instances
// sharing the other unit through its header. An input is a first byte that
// binds the bridges to the seed reports' serial number, to 0 or to none (the
// unit's first report then tells its reports apart), then steps: input
// reports, of the frame's length and of any other, handed on as the HID
// thread does, and what the message thread does between them (pause,
// release or revert the bridges, move a host parameter, ask for the
// bootloader, undo, redo, let time pass). A report the input marks carries
// the bound serial number (the seed reports' with none bound); the others
// carry the input's own bytes, so both the unit's reports and strays reach
// the bridges.
//
// The undo histories read the input's clock, which moves only when a step
// lets time pass: how an input's changes group into undo steps does not
// hang on the machine's speed, but for the unit's gestures (below).
//
// Every input starts from freshly connected units: the last input's bridges
// and header hear the units go and are dropped, the hubs are put back to
// their first state, new bridges and a new header are attached, as the
// plug-in makes them for every connection, and the undo histories start
// afresh. So nothing one input's exchange captured, awaited or asked for
// reaches the next, and an input runs the same alone as after any other.
//
// What still follows the wall clock inside an input: the bridges'
// keep-alive, the hardware parameters' confirm period and the delayed end
// of a gesture the unit opened (so whether a later gesture finds it still
// open and joins its undo step), and the device information's refresh.
// None of it reaches the next input: the bridges and their timers go with
// the units, a gesture the unit left open ends as they go, and the
// restore and the fresh undo history set everything the check compares.
class ReportRig
{
public:
    // The serial number of the seed reports; reports an input marks carry it.
    static constexpr juce::uint32 seedSerial = 1234;

    // Built on the message thread, once the framework runs.
    ReportRig();
    ~ReportRig();

    // Connects the units afresh for this input and returns what the rig
    // still holds from before (empty when nothing), then runs its steps.
    juce::String startInput (const std::uint8_t* data, std::size_t size);
    void runSteps (const std::uint8_t* data, std::size_t size);

    // A host parameter outside its range, named; empty when none is.
    juce::String findValueOutOfRange();

    // Every answer the bridges sent to a unit since the input started;
    // keep-alives (they follow the clock) are left out.
    struct Answer
    {
        int unit; // 0: the stereo instance's, 1: the shared one
        std::array<char, HidFrame::size> frame;

        bool operator== (const Answer&) const = default;
    };

    const std::vector<Answer>& getAnswers() const noexcept { return answers; }

    // An instance's undo history: 0 the stereo one, 1 and 2 the mono ones.
    const TesselUndoManager& getUndoHistory (int index) { return instance (index).paramsManager.getUndoManager(); }

private:
    struct AnswerTap;
    struct Observed;

    // The first byte of an input: 1234, no serial (-1) or 0.
    static juce::int64 serialFor (const std::uint8_t* data, std::size_t size) noexcept;

    void disconnectUnits();
    void connectUnits (juce::int64 serial);
    void resetHubs();
    Observed observe();
    TesselPluginInstance& instance (int index);

    // The undo histories' clock in milliseconds; before the instances,
    // which read it until they go.
    juce::uint32 inputClockMs = 0;

    TesselPluginInstance stereoInstance, leftInstance, rightInstance;
    std::array<juce::ValueTree, 3> initialStates;
    std::unique_ptr<TesselHidBridgeHeader> header;
    juce::int64 unitSerial = seedSerial; // the serial number the bridges are bound to; -1: none

    std::vector<Answer> answers;
    std::unique_ptr<AnswerTap> stereoTap, sharedTap;
    std::unique_ptr<Observed> firstObserved;

    juce::HidManager host { "reportRig" }; // never started: the rig is its HID thread
    juce::HidIOAccessor accessor;
    juce::HidDevice stereoUnit, sharedUnit;
};
} // namespace tessel::fuzz
