#include <gtest/gtest.h>

#include <ReportRig.h>
#include <support/CaseNames.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tessel::fuzz
{
void PrintTo (const ReportRig::Answer& answer, std::ostream* out)
{
    *out << (answer.unit == 0 ? "to the stereo unit: " : "to the shared unit: ")
         << juce::String::toHexString (answer.frame.data(), (int) answer.frame.size()).toStdString();
}
} // namespace tessel::fuzz

namespace
{
using Input = std::vector<std::uint8_t>;
using tessel::fuzz::ReportRig;

// The bytes of a report fuzzer input, step by step.
struct InputBuilder
{
    enum Unit : std::uint8_t
    {
        stereo = 0,
        shared = 1
    };

    // First byte: 0 binds the bridges to 1234, 1 to no serial, 2 to 0.
    explicit InputBuilder (std::uint8_t binding) : bytes { binding } {}

    InputBuilder& report (Unit unit, juce::uint32 serial, std::uint8_t gainRaw = 80)
    {
        bytes.insert (bytes.end(), { 0, unit });
        const auto start = bytes.size();
        bytes.resize (start + HidFrame::size);

        for (int i = 0; i < 4; ++i)
            bytes[start + (size_t) (HidFrame::serialNumberByte + i)] = (std::uint8_t) (serial >> (8 * (3 - i)));

        bytes[start + (size_t) HidFrame::fieldForParam (ParamData::gainCh1).byte] = gainRaw;
        return *this;
    }

    InputBuilder& reports (int count, juce::uint32 serial)
    {
        for (int i = 0; i < count; ++i)
            report (stereo, serial).report (shared, serial);

        return *this;
    }

    InputBuilder& step (std::uint8_t kind, std::uint8_t argument)
    {
        bytes.insert (bytes.end(), { kind, argument });
        return *this;
    }

    InputBuilder& pause (int instance) { return step (2, (std::uint8_t) instance); }
    InputBuilder& revert (int instance) { return step (4, (std::uint8_t) instance); }
    InputBuilder& bootloaderBothKinds() { return step (6, 1); }
    InputBuilder& undo (int instance) { return step (7, (std::uint8_t) instance); }
    InputBuilder& redo (int instance) { return step (8, (std::uint8_t) instance); }
    InputBuilder& passTimeMs (int ms) { return step (9, (std::uint8_t) (ms / 10)); }

    // The host moves a parameter to a 0..255 share of its range.
    InputBuilder& hostValue (int instance, int id, std::uint8_t share)
    {
        step (5, (std::uint8_t) (id * 3 + instance));
        bytes.push_back (share);
        return *this;
    }

    // The host picks another snapshot, whose values the hub then applies as
    // gestures: an undo step of its own after a quiet spell.
    InputBuilder& hostSnapshot (int instance, std::uint8_t share) { return hostValue (instance, ParamData::snapshot, share); }

    Input bytes;
};

struct LeftoverCase
{
    const char* name;
    Input earlier, next;
    bool earlierLeavesUndoSteps = false;
};

// Opens two undo steps on the stereo instance and one on a mono one, 600 ms
// apart by the input's clock, undoes one on each and sends the results.
Input withUndoSteps (std::uint8_t binding, juce::uint32 serial)
{
    return InputBuilder (binding)
        .reports (1, serial)
        .hostValue (0, ParamData::gainCh1, 200)
        .passTimeMs (600)
        .hostSnapshot (0, 128)
        .hostSnapshot (1, 128)
        .passTimeMs (600)
        .hostSnapshot (0, 255)
        .reports (1, serial)
        .undo (0)
        .undo (1)
        .reports (1, serial)
        .bytes;
}

const LeftoverCase leftoverCases[] {
    { "BootloaderRequestAskedLast",
      InputBuilder (0).reports (1, 1234).bootloaderBothKinds().bytes,
      InputBuilder (0).reports (3, 1234).bytes },
    { "ReportOfAnotherUnitWithNoSerialKnown",
      InputBuilder (1).report (InputBuilder::shared, 999).report (InputBuilder::stereo, 999).bytes,
      InputBuilder (1).reports (3, 1234).bytes },
    { "PausedLast",
      InputBuilder (0).reports (2, 1234).pause (0).pause (1).bytes,
      InputBuilder (0).reports (3, 1234).bytes },
    { "RevertAskedLast",
      InputBuilder (0).reports (1, 1234).report (InputBuilder::stereo, 1234, 20).revert (0).revert (1).bytes,
      InputBuilder (0).reports (3, 1234).bytes },
    { "SerialZeroBeforeNoSerial",
      InputBuilder (2).reports (2, 0).report (InputBuilder::shared, 0, 10).bytes,
      InputBuilder (1).report (InputBuilder::shared, 1234, 30).reports (2, 1234).bytes },
    { "UndoStepsOpenedAndOneUndone",
      withUndoSteps (0, 1234),
      InputBuilder (0).reports (1, 1234).hostValue (0, ParamData::gainCh2, 40).passTimeMs (600).hostSnapshot (0, 64).undo (0).reports (2, 1234).bytes,
      true },
};

std::vector<ReportRig::Answer> run (ReportRig& rig, const Input& input)
{
    rig.startInput (input.data(), input.size());
    rig.runSteps (input.data(), input.size());
    return rig.getAnswers();
}

std::vector<ReportRig::Answer> answersAlone (const Input& input)
{
    ReportRig rig;
    return run (rig, input);
}

class LeftoverTable : public ::testing::TestWithParam<LeftoverCase>
{
};

// An input runs the same after another as alone, whatever the other one
// captured, asked for or left paused, and the rig sees nothing of it left.
TEST_P (LeftoverTable, TheNextInputRunsAsItDoesAlone)
{
    const auto& row = GetParam();
    const auto expected = answersAlone (row.next);
    ASSERT_FALSE (expected.empty());

    ReportRig rig;
    rig.startInput (row.earlier.data(), row.earlier.size());
    rig.runSteps (row.earlier.data(), row.earlier.size());

    if (row.earlierLeavesUndoSteps)
    {
        EXPECT_TRUE (rig.getUndoHistory (0).canRedo() && rig.getUndoHistory (1).canRedo());
    }

    EXPECT_EQ (rig.startInput (row.next.data(), row.next.size()), juce::String());

    // Each history holds only the state the input starts from.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (rig.getUndoHistory (i).getNumEntries(), 1) << "instance " << i;

    rig.runSteps (row.next.data(), row.next.size());

    EXPECT_EQ (rig.getAnswers(), expected);

    for (const auto& answer : rig.getAnswers())
        EXPECT_EQ (answer.frame[(size_t) HidFrame::flagsByte] & HidFrame::bootloaderRequestBit, 0);
}

INSTANTIATE_TEST_SUITE_P (Table, LeftoverTable, ::testing::ValuesIn (leftoverCases), tessel::test::byCaseName);

// Undo steps are opened by the input's clock, not the wall clock: an input
// that opens and undoes them takes the same path in any rig, on any machine.
TEST (ReportRigUndo, AnInputWithUndoStepsAnswersTheSameInTwoRigs)
{
    for (const auto binding : { 0, 1, 2 })
    {
        SCOPED_TRACE ("binding " + std::to_string (binding));
        const auto input = withUndoSteps ((std::uint8_t) binding, binding == 2 ? 0 : 1234);

        std::vector<ReportRig::Answer> answers[2];

        for (auto& answersOfRig : answers)
        {
            ReportRig rig;
            answersOfRig = run (rig, input);

            // Two steps past the first on the stereo instance, one undone;
            // one on the mono one, undone.
            EXPECT_EQ (rig.getUndoHistory (0).getNumEntries(), 3);
            EXPECT_EQ (rig.getUndoHistory (0).getIndex(), 1);
            EXPECT_EQ (rig.getUndoHistory (1).getNumEntries(), 2);
            EXPECT_EQ (rig.getUndoHistory (1).getIndex(), 0);
        }

        ASSERT_FALSE (answers[0].empty());
        EXPECT_EQ (answers[0], answers[1]);
    }
}

// The fuzzer's own seeds, each after every other: a crash found from them
// reproduces from the one input saved for it.
TEST (ReportRigSeeds, EachRunsAfterEveryOtherAsItDoesAlone)
{
    std::vector<std::pair<juce::String, Input>> seeds;

    for (const auto& file : juce::File (TESSEL_SOURCE_DIR "/fuzz/corpus/report").findChildFiles (juce::File::findFiles, false))
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
        seeds.emplace_back (file.getFileName(), Input (data, data + bytes.getSize()));
    }

    ASSERT_GE (seeds.size(), 6u);

    std::vector<std::vector<ReportRig::Answer>> alone;

    for (const auto& seed : seeds)
        alone.push_back (answersAlone (seed.second));

    ReportRig rig;

    for (const auto& earlier : seeds)
        for (size_t next = 0; next < seeds.size(); ++next)
        {
            SCOPED_TRACE ((seeds[next].first + " after " + earlier.first).toStdString());
            run (rig, earlier.second);
            EXPECT_EQ (rig.startInput (seeds[next].second.data(), seeds[next].second.size()), juce::String());
            rig.runSteps (seeds[next].second.data(), seeds[next].second.size());
            EXPECT_EQ (rig.getAnswers(), alone[next]);
        }
}
} // namespace
