#pragma once

#include <atomic>

// Where a bridge stands in its exchange with the unit, acted on for each
// input report. The stereo bridge and the header of a shared unit run the
// same exchange, so they share this one state. The HID thread advances it;
// the message thread pauses it around bulk changes and asks for a revert.
enum class HidFrameState : int
{
    capture, // keep the first report for a later revert
    firstAnswer, // write every pending field
    exchange, // read the unit, answer what changed
    paused, // a bulk change is being applied
    afterBulkChange, // as firstAnswer
    revert, // send the captured report back
    afterRevert // skip one report
};

// The state as the threads share it.
class HidFrameStateMachine
{
public:
    HidFrameState get() const noexcept { return state.load(); }
    void set (HidFrameState newState) noexcept { state.store (newState); }

    // HID thread: moves on only if no other thread has set a state since
    // `from` was read, so a pause or a revert asked for meanwhile stands.
    void advance (HidFrameState from, HidFrameState to) noexcept { state.compare_exchange_strong (from, to); }

private:
    std::atomic<HidFrameState> state { HidFrameState::capture };
};
