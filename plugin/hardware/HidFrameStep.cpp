#include "HidFrameStep.h"

namespace
{
bool isFromUnit (const char* report, juce::int64 unitSerial, const HidConnectionCapture& capture) noexcept
{
    if (unitSerial < 0 && capture.isHeld())
        unitSerial = HidFrame::readSerialNumber (capture.getFrame());

    return unitSerial < 0 || HidFrame::readSerialNumber (report) == unitSerial;
}
} // namespace

bool stepFrameState (HidFrameStateMachine& frameState, HidConnectionCapture& capture, HidFrameSteps& steps,
                     juce::int64 unitSerial, char* report, int length, char*& reply, int& replyLength)
{
    // The state waits for the unit's own next report.
    if (! isFromUnit (report, unitSerial, capture))
        return false;

    using State = HidFrameState;
    const auto state = frameState.get();

    if (state != State::revert)
        capture.keepIfNone (report);

    switch (state)
    {
        case State::revert:
            // Nothing captured yet: there is nothing to go back to, so this
            // report becomes the capture instead of a frame of zeros.
            if (capture.isHeld())
            {
                steps.revertToCapture (capture.getFrame(), reply, replyLength);
                frameState.advance (state, State::afterRevert);
                break;
            }
            [[fallthrough]];

        case State::capture:
            capture.keep (report);
            frameState.advance (state, State::firstAnswer);
            break;

        case State::firstAnswer:
        case State::afterBulkChange:
            steps.answerReport (report, length, reply, replyLength, true);

            // A shared unit stays here until one of its channels has answered.
            if (replyLength == HidFrame::size)
                frameState.advance (state, State::exchange);
            break;

        case State::exchange:
            steps.answerReport (report, length, reply, replyLength, false);
            break;

        case State::afterRevert:
            frameState.advance (state, State::exchange);
            break;

        case State::paused:
            break;
    }

    return true;
}
