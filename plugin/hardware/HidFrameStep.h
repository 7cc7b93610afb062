#pragma once

#include "HidBridgeShared.h"
#include "HidFrameState.h"

// What a bridge does at the steps where the stereo bridge and the header of
// a shared unit differ; the exchange itself, step by step, is the same.
class HidFrameSteps
{
public:
    virtual ~HidFrameSteps() = default;

    // Back to the settings captured at connection: forget what the unit was
    // last sent and answer with the captured report.
    virtual void revertToCapture (const char* captured, char*& reply, int& replyLength) = 0;

    // Answers a report: with every pending field on the first answer, else
    // with what changed. No answer leaves replyLength as it was.
    virtual void answerReport (char* report, int length, char*& reply, int& replyLength, bool firstAnswer) = 0;
};

// HID thread: acts on one input report as the bridge's state says and moves
// the state on. A unit puts its own serial number in every report, so one
// that names another unit was damaged on its way: it is dropped whole
// (nothing read, answered or captured) and false is returned. The unit is
// named by unitSerial (0 included) or, where that is -1 (not read), by the
// captured report; named by neither, every report is taken.
bool stepFrameState (HidFrameStateMachine& frameState, HidConnectionCapture& capture, HidFrameSteps& steps,
                     juce::int64 unitSerial, char* report, int length, char*& reply, int& replyLength);
