// What a host shows of every parameter is what the plug-in reports on its
// atom output: the value of each one must arrive there, at instantiation,
// after a state restore and after every change the plug-in makes itself.
#include "Lv2Session.h"

#include <gtest/gtest.h>

#include <map>

namespace tessel::lv2host
{
namespace
{
constexpr float tolerance = 1.0e-6f;

// Normalised values, as the description declares the parameters 0..1.
constexpr float gainMinus3p5 = (8.0f - 3.5f) / 16.0f;

struct StateDeleter
{
    void operator() (LilvState* s) const { lilv_state_free (s); }
};
using StatePtr = std::unique_ptr<LilvState, StateDeleter>;

class ParameterValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (Lv2World::get().plugin(), nullptr) << "the bundle holds no single plug-in";
        ASSERT_FALSE (Lv2World::get().parameters().empty());
    }

    static std::map<std::string, float> defaults()
    {
        std::map<std::string, float> values;

        for (const auto& p : Lv2World::get().parameters())
            values[p.label] = p.defaultValue;

        return values;
    }

    static void expectReported (const Lv2Session& session, const std::map<std::string, float>& expected)
    {
        for (const auto& [label, value] : expected)
        {
            const auto* reported = session.reportedValue (label);
            ASSERT_NE (reported, nullptr) << label;
            EXPECT_NEAR (*reported, value, tolerance) << label;
        }
    }

    // Host changes reach the plug-in's own side asynchronously; its saved
    // state shows when they have.
    static void runUntilStateChanges (Lv2Session& session, const LilvState* before)
    {
        ASSERT_TRUE (session.runUntil ([&] {
            const StatePtr now (session.saveState());
            return ! lilv_state_equals (now.get(), before);
        }));
    }
};
} // namespace

TEST_F (ParameterValues, EveryDefaultReachesTheHostAfterInstantiation)
{
    Lv2Session session;
    ASSERT_TRUE (session.isValid());

    ASSERT_TRUE (session.runUntil ([&] { return session.hasReportedAll(); }));
    expectReported (session, defaults());
}

TEST_F (ParameterValues, RestoredValuesReachTheHost)
{
    const std::map<std::string, float> set {
        { "GAIN (CH2)", gainMinus3p5 },
        { "LO BOOST (CH1)", 0.53f },
        { "HI CUT (CH1)", 0.37f },
        { "ENGAGE (CH1)", 0.0f },
        { "LO Hz (CH2)", 1.0f / 3.0f },
        { "HI BOOST KHz (CH1)", 5.0f / 9.0f },
    };

    StatePtr saved;
    {
        Lv2Session source;
        ASSERT_TRUE (source.isValid());
        StatePtr initial (source.saveState());

        // Unlinked first, so that no value is mirrored to the other channel.
        source.setParameter ("CHANNEL LINKED", 0.0f);
        runUntilStateChanges (source, initial.get());
        StatePtr unlinked (source.saveState());

        for (const auto& [label, value] : set)
            source.setParameter (label, value);

        runUntilStateChanges (source, unlinked.get());
        saved.reset (source.saveState());
    }

    auto expected = defaults();
    expected["CHANNEL LINKED"] = 0.0f;

    for (const auto& [label, value] : set)
        expected[label] = value;

    Lv2Session restored;
    ASSERT_TRUE (restored.isValid());
    ASSERT_TRUE (restored.runUntil ([&] { return restored.hasReportedAll(); }));
    restored.forgetReports();

    restored.restoreState (saved.get());
    ASSERT_TRUE (restored.runUntil ([&] { return restored.hasReportedAll(); }));
    expectReported (restored, expected);
}

// A change the plug-in makes on its own side, through its parameter hub as
// the window, an undo or a preset does: a snapshot recall.
TEST_F (ParameterValues, ASnapshotRecallReachesTheHost)
{
    Lv2Session session;
    ASSERT_TRUE (session.isValid());
    ASSERT_TRUE (session.runUntil ([&] { return session.hasReportedAll(); }));
    session.forgetReports();

    // Snapshot 2 is recalled: its values (the defaults) come back.
    session.setParameter ("SNAPSHOT", 1.0f / 31.0f);
    ASSERT_TRUE (session.runUntil ([&] { return session.reportedValue ("LO CUT (CH1)") != nullptr; }));

    // A value set in snapshot 2 is replaced by snapshot 1's on its recall.
    session.setParameter ("LO CUT (CH1)", 0.7f);
    session.runBlock();
    session.forgetReports();
    session.setParameter ("SNAPSHOT", 0.0f);

    ASSERT_TRUE (session.runUntil ([&] { return session.reportedValue ("LO CUT (CH1)") != nullptr; }));
    EXPECT_NEAR (*session.reportedValue ("LO CUT (CH1)"), defaults().at ("LO CUT (CH1)"), tolerance);
}
} // namespace tessel::lv2host
