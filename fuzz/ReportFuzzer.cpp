// Feeds arbitrary input reports into the bridges of a stereo instance and of
// two mono instances sharing a unit (see ReportRig). Each input starts from
// freshly connected units, and the fuzzer checks that it does: whatever the
// rig still holds from the input before aborts the run, so a crash found
// here reproduces from the input saved for it. No input may crash, hang or
// leave a host parameter outside its range.
#include "FuzzerProcess.h"
#include "ReportRig.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace
{
// Built once; never destroyed, as the fuzzer leaves through exit().
tessel::fuzz::ReportRig* rig = nullptr;

void abortIf (const juce::String& fault, const char* what)
{
    if (fault.isEmpty())
        return;

    std::fprintf (stderr, "%s: %s\n", what, fault.toRawUTF8());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    tessel::fuzz::startFuzzerProcess();
    rig = new tessel::fuzz::ReportRig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    abortIf (rig->startInput (data, size), "left over from an earlier input");
    rig->runSteps (data, size);
    abortIf (rig->findValueOutOfRange(), "out of range");
    return 0;
}
