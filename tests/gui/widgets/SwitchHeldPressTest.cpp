// The switch's push buttons pressed and held by the X server's own pointer on
// a window on the desktop: the step buttons repeat from the button's timer
// while held (all steps in the press's one gesture, the release adding
// nothing), and the bool form flips at the press, inside the press's
// gesture, and each time the held pointer leaves the button or comes back.
#include <gui/GuiFixture.h>
#include <gui/RealPointer.h>
#include <support/HostGestureLog.h>
#include <support/HubRecorder.h>

#include <gui/widgets/Tessel_Button.h>
#include <gui/widgets/Tessel_LAF.h>
#include <support/CaseNames.h>

namespace
{
using namespace ParamData;
using tessel::test::drainMessages;
using tessel::test::HostGestureLog;
using tessel::test::HubRecorder;
using tessel::test::pumpUntil;
using tessel::test::RealPointer;
using Rec = HubRecorder;

// Kept away from the top-left corner, where other windows of a test run open.
const juce::Point<int> windowPosition { 360, 300 };

// What the switch writes, and when, as the hub's listeners hear it.
struct TimedRecorder : HubRecorder
{
    explicit TimedRecorder (juce::ZrParamsManager& hubToRecord, int id) : HubRecorder (hubToRecord, { id }) {}

    using HubRecorder::paramGestureChanged;
    using HubRecorder::paramValueChanged;

    void paramValueChanged (int id, float v) override
    {
        HubRecorder::paramValueChanged (id, v);
        valueTimes.push_back (now());
    }

    void paramGestureChanged (int id, bool starting) override
    {
        HubRecorder::paramGestureChanged (id, starting);

        if (starting)
            gestureStart = now();
    }

    size_t countOf (Kind kind) const
    {
        return (size_t) std::count_if (events.begin(), events.end(), [kind] (const Event& e) { return e.kind == kind; });
    }

    static double now() { return juce::Time::getMillisecondCounterHiRes(); }

    std::vector<double> valueTimes;
    double gestureStart = 0.0;
};

class HeldSwitch : public tessel::test::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();

        if (! tessel::test::hasDisplay() || ! pointer.isAvailable())
            GTEST_SKIP() << "needs a display with the XTEST extension";

        hub().setParamValue (nullptr, channelLinked, 0.0f);
    }

    void TearDown() override
    {
        if (sw != nullptr)
        {
            sw->removeFromDesktop();
            sw->setLookAndFeel (nullptr);
            sw.reset();
        }

        GuiFixture::TearDown();
    }

    void showOnDesktop (std::unique_ptr<Tessel_Button> made, int width)
    {
        sw = std::move (made);
        sw->setLookAndFeel (&look);
        sw->setBounds ({ windowPosition, windowPosition.translated (width, 75) });
        sw->addToDesktop (0);
        sw->setVisible (true);
    }

    // The window maps in its own time, and windows of tests running beside
    // this one may open over it: it is raised and the pointer nudged until
    // the framework sees the pointer over the target.
    bool hoverOver (juce::Component& target, juce::Point<int> local)
    {
        const auto screen = target.localPointToGlobal (local);
        int nudge = 0;
        return pumpUntil (
            [&] {
                target.getTopLevelComponent()->toFront (false);
                pointer.moveTo (screen.translated (nudge, 0));
                nudge = 1 - nudge;
                return target.isMouseOver();
            },
            std::chrono::milliseconds (5000));
    }

    bool holdOn (juce::Component& target)
    {
        if (! hoverOver (target, target.getLocalBounds().getCentre()))
            return false;

        pointer.press();
        return pumpUntil ([&] { return target.isMouseButtonDown(); });
    }

    bool letGo (juce::Component& target)
    {
        pointer.release();
        return pumpUntil ([&] { return ! target.isMouseButtonDown(); });
    }

    RealPointer pointer;
    Tessel_LAF look;
    std::unique_ptr<Tessel_Button> sw;
};

struct HoldCase
{
    const char* name;
    int id;
    size_t toggles;
    size_t diodes;
    int width;
    int button;
    float start;
    std::vector<float> steps;
    int lastPosition;
};

void PrintTo (const HoldCase& c, std::ostream* os) { *os << c.name; }

class HeldStepButton : public HeldSwitch, public ::testing::WithParamInterface<HoldCase>
{};

constexpr double repeatIntervalMs = 350.0;

TEST_P (HeldStepButton, RepeatsEveryIntervalInsideThePressGesture)
{
    const auto& c = GetParam();
    hub().setParamValue (nullptr, c.id, c.start);
    showOnDesktop (std::make_unique<Tessel_Button> (hub(), c.id, c.toggles, c.diodes), c.width);
    auto& toggle = *sw->toggleButtons[c.button];

    TimedRecorder rec (hub(), c.id);
    ASSERT_TRUE (holdOn (toggle));
    ASSERT_TRUE (pumpUntil ([&] { return rec.countOf (Rec::value) >= c.steps.size(); },
                            std::chrono::milliseconds ((int) (repeatIntervalMs * (double) c.steps.size()) + 3000)));
    EXPECT_EQ (rec.countOf (Rec::ends), 0u); // still held: still one gesture
    ASSERT_TRUE (letGo (toggle));
    ASSERT_TRUE (pumpUntil ([&] { return rec.countOf (Rec::ends) == 1; }));

    // A loaded machine may fit one more step in before the release lands:
    // the steps asked for come first, and whatever follows stays inside the
    // gesture. The release's click writes nothing.
    ASSERT_GE (rec.events.size(), c.steps.size() + 2);
    EXPECT_EQ (rec.events.front(), (Rec::Event { Rec::begins, c.id, 0.0f }));
    for (size_t k = 0; k < c.steps.size(); ++k)
        EXPECT_EQ (rec.events[k + 1], (Rec::Event { Rec::value, c.id, c.steps[k] })) << "step " << k;
    for (size_t k = c.steps.size() + 1; k + 1 < rec.events.size(); ++k)
        EXPECT_EQ (rec.events[k].kind, Rec::value) << "event " << k;
    EXPECT_EQ (rec.events.back(), (Rec::Event { Rec::ends, c.id, 0.0f }));
    const auto extraSteps = rec.events.size() - (c.steps.size() + 2);

    // The first step comes a moment after the press, the next ones one
    // interval apart. The timer keeps its schedule, so step k is never due
    // before k intervals after the press; a loaded machine only delivers a
    // step late, after which the next gap may be short.
    ASSERT_EQ (rec.valueTimes.size(), c.steps.size() + extraSteps);
    EXPECT_LT (rec.valueTimes[0] - rec.gestureStart, repeatIntervalMs * 0.7);
    for (size_t k = 1; k < rec.valueTimes.size(); ++k)
    {
        EXPECT_GE (rec.valueTimes[k] - rec.gestureStart, repeatIntervalMs * (double) k - 10.0) << "step " << k;
        EXPECT_LT (rec.valueTimes[k] - rec.valueTimes[k - 1], repeatIntervalMs * 5.0) << "step " << k;
    }

    if (extraSteps == 0)
    {
        EXPECT_EQ (sw->lightDiode.getBounds().getCentre(), sw->darkDiodes[c.lastPosition]->getBounds().getCentre());
    }
}


INSTANTIATE_TEST_SUITE_P (Table, HeldStepButton, ::testing::Values (HoldCase { "UpFromSixKilohertzClimbsAndKeepsWritingTheTop", hiBoostKHzCh1, 2, 10, 250, 1, 6000.0f, { 8000.0f, 10000.0f, 12000.0f, 16000.0f, 20000.0f, 28000.0f, 28000.0f }, 9 }, HoldCase { "DownFromSixtyHertzStopsAtTwenty", loHzCh2, 2, 4, 100, 0, 60.0f, { 30.0f, 20.0f, 20.0f }, 0 }, HoldCase { "HiCutCyclesFiveTenTwentyFive", hiCutKHzCh2, 1, 3, 80, 0, 5000.0f, { 10000.0f, 20000.0f, 5000.0f }, 0 }),
                          tessel::test::byCaseName);

TEST_F (HeldSwitch, BoolFormFlipsAtThePressAndAtEachLeavingAndReturnOfTheHeldPointer)
{
    for (auto start : { 1.0f, 0.0f })
    {
        SCOPED_TRACE (start);
        hub().setParamValue (nullptr, engageCh1, start);
        showOnDesktop (std::make_unique<Tessel_Button> (hub(), engageCh1), 40);
        auto& toggle = *sw->toggleButtons[0];
        const auto flipped = 1.0f - start;

        TimedRecorder rec (hub(), engageCh1);
        ASSERT_TRUE (hoverOver (toggle, toggle.getLocalBounds().getCentre()));
        EXPECT_TRUE (rec.events.empty()); // hovering flips nothing

        ASSERT_TRUE (holdOn (toggle));
        EXPECT_EQ (rec.events, (std::vector<Rec::Event> { { Rec::begins, engageCh1, 0.0f }, { Rec::value, engageCh1, flipped } }));
        EXPECT_EQ (sw->lightDiode.isVisible(), flipped != 0.0f);

        // Off the button, still held: flips back; on it again: flips again.
        pointer.moveTo (sw->localPointToGlobal (juce::Point<int> { 2, 2 }));
        ASSERT_TRUE (pumpUntil ([&] { return rec.countOf (Rec::value) == 2; }));
        pointer.moveTo (toggle.localPointToGlobal (toggle.getLocalBounds().getCentre()));
        ASSERT_TRUE (pumpUntil ([&] { return rec.countOf (Rec::value) == 3; }));

        ASSERT_TRUE (letGo (toggle));
        ASSERT_TRUE (pumpUntil ([&] { return rec.countOf (Rec::ends) == 1; }));
        EXPECT_EQ (rec.events, (std::vector<Rec::Event> { { Rec::begins, engageCh1, 0.0f }, { Rec::value, engageCh1, flipped }, { Rec::value, engageCh1, start }, { Rec::value, engageCh1, flipped }, { Rec::ends, engageCh1, 0.0f } }));
        EXPECT_EQ (hub().getParamValue (engageCh1), flipped);
        EXPECT_EQ (sw->lightDiode.isVisible(), flipped != 0.0f);

        sw->removeFromDesktop();
        sw->setLookAndFeel (nullptr);
        sw.reset();
    }
}

// The held switch with a host listening to the plug-in instance.
class HeldSwitchHeardByHost : public HeldSwitch
{
protected:
    void SetUp() override
    {
        HeldSwitch::SetUp();
        static_cast<juce::AudioProcessor&> (*instance).addListener (&host);
    }

    void TearDown() override
    {
        static_cast<juce::AudioProcessor&> (*instance).removeListener (&host);
        HeldSwitch::TearDown();
    }

    HostGestureLog host;
};

// A click on ENGAGE reaches the host as begin, value, end: on its own channel
// and, while linked, on the other one through the link. The switch still
// flips at the press.
TEST_F (HeldSwitchHeardByHost, AClickOnEngageIsHeardInsideAGestureOnEveryChannelItChanges)
{
    struct Case
    {
        const char* name;
        int id;
        bool linked;
    };
    const Case cases[] {
        { "ENGAGE (CH1), linked", engageCh1, true },
        { "ENGAGE (CH2), linked", engageCh2, true },
        { "ENGAGE (CH1), unlinked", engageCh1, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        hub().setParamValue (nullptr, channelLinked, c.linked ? 1.0f : 0.0f);
        for (int id : { engageCh1, engageCh2 })
            hub().setParamValue (nullptr, id, 1.0f);

        showOnDesktop (std::make_unique<Tessel_Button> (hub(), c.id), 40);
        auto& toggle = *sw->toggleButtons[0];
        drainMessages();
        host.clear();

        ASSERT_TRUE (holdOn (toggle));
        EXPECT_EQ (hub().getParamValue (c.id), 0.0f) << "switched at the press";
        ASSERT_TRUE (letGo (toggle));
        drainMessages();

        for (int id : { engageCh1, engageCh2 })
        {
            const bool changes = id == c.id || c.linked;
            EXPECT_EQ (hub().getParamValue (id), changes ? 0.0f : 1.0f) << paramName[id];
            EXPECT_EQ (host.editsOutsideGesture[id], 0) << paramName[id];
            EXPECT_EQ (host.begunOf[id], changes ? 1 : 0) << paramName[id];
            EXPECT_EQ (host.endedOf[id], changes ? 1 : 0) << paramName[id];
        }

        EXPECT_EQ (host.endsWithoutBegin, 0);

        sw->removeFromDesktop();
        sw->setLookAndFeel (nullptr);
        sw.reset();
    }
}
} // namespace
