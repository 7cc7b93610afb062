/*
 * Checks the hover-hint mixin that wraps a component type. On mouse enter it writes the control's
 * id into the hint setting chosen with setHintParamId, and on exit it writes -1, each time through
 * the fixture's parameter hub. A HintLog, registered silently for both hint settings, records each
 * write as "setting id = value", so a test sees the exact order and count of writes, while
 * setting() reads the value left behind. Events come from SyntheticMouse, which calls the handlers
 * directly, so no window is needed.
 */
#include "GuiFixture.h"

#include <string>
#include <vector>

namespace
{
using namespace tessel::test;

// The base type logs its own enter and exit, so the order against the
// hint write is visible.
struct LoggingComponent : juce::Component
{
    // Holds a reference to the test's vector, which must outlive the component.
    explicit LoggingComponent (std::vector<std::string>& logTo) : log (logTo) {}
    void mouseEnter (const juce::MouseEvent&) override { log.push_back ("base enter"); }
    void mouseExit (const juce::MouseEvent&) override { log.push_back ("base exit"); }
    std::vector<std::string>& log;
};

// Registered with registerSilently, so the log starts empty and holds only the writes the mixin
// makes.
struct HintLog : juce::ZrParamsManager::NonAutomatableParamListener
{
    void nonAutomatableParamValueChanged (int id, juce::var value) override
    {
        log.push_back ("setting " + std::to_string (id) + " = " + std::to_string ((int) value));
    }
    std::vector<std::string> log;
};

using HintedComponent = juce::Zr_ComponentWithHint<juce::Component>;

class HintMixin : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // Both hint settings are watched, so a write that lands on the wrong one also shows up in
        // the log.
        hub().addNonAutomatableParamListener (&hints, ParamData::automatableParamId, juce::ZrParamsManager::registerSilently);
        hub().addNonAutomatableParamListener (&hints, ParamData::nonAutomatableParamId, juce::ZrParamsManager::registerSilently);
    }

    // The listeners are removed before GuiFixture::TearDown, while the hub they were added to is
    // still there.
    void TearDown() override
    {
        hub().removeNonAutomatableParamListener (&hints, ParamData::automatableParamId);
        hub().removeNonAutomatableParamListener (&hints, ParamData::nonAutomatableParamId);
        GuiFixture::TearDown();
    }

    int setting (int id) { return (int) hub().getNonAutomatableParamValue (id); }

    HintLog hints;
};

TEST_F (HintMixin, MovingFromOneControlToAnotherEndsAtTheSecond)
{
    HintedComponent a, b;
    a.setHintParamId (hub(), ParamData::automatableParamId, ParamData::loBoostCh1);
    b.setHintParamId (hub(), ParamData::automatableParamId, ParamData::gainCh2);

    SyntheticMouse (a).enter();
    EXPECT_EQ (setting (ParamData::automatableParamId), ParamData::loBoostCh1);
    SyntheticMouse (a).exit();
    SyntheticMouse (b).enter();

    EXPECT_EQ (setting (ParamData::automatableParamId), ParamData::gainCh2);
    // Exit writes -1 before the second enter writes gainCh2's id, so a watcher sees "no control"
    // between the two. The 50 is the automatable hint setting's id as HintLog prints it.
    EXPECT_EQ (hints.log, (std::vector<std::string> { "setting 50 = 2", "setting 50 = -1", "setting 50 = 19" }));
}

TEST_F (HintMixin, EveryEnterAndExitNotifiesEvenWithAnUnchangedValue)
{
    HintedComponent meter;
    meter.setHintParamId (hub(), ParamData::nonAutomatableParamId, 13);

    // Two rounds of enter, enter, exit. The second enter repeats the same value, yet still counts
    // as a write, which gives 3 × 2 = 6 entries.
    for (int i = 0; i < 2; ++i)
    {
        SyntheticMouse (meter).enter();
        SyntheticMouse (meter).enter();
        SyntheticMouse (meter).exit();
    }

    EXPECT_EQ (hints.log.size(), 6u);
    EXPECT_EQ (setting (ParamData::nonAutomatableParamId), -1);
}

TEST_F (HintMixin, ANewTargetReplacesTheOldOne)
{
    HintedComponent meter;
    meter.setHintParamId (hub(), ParamData::nonAutomatableParamId, 13);
    // setHintParamId itself writes nothing, and only the last target is kept, so the log holds one
    // entry, for 15.
    meter.setHintParamId (hub(), ParamData::nonAutomatableParamId, 15);

    SyntheticMouse (meter).enter();
    EXPECT_EQ (hints.log, (std::vector<std::string> { "setting 51 = 15" }));
}

TEST_F (HintMixin, WithoutATargetNothingIsWritten)
{
    HintedComponent plain;
    SyntheticMouse (plain).enter();
    SyntheticMouse (plain).exit();
    EXPECT_TRUE (hints.log.empty());
}

TEST_F (HintMixin, TheBaseTypeHandlesTheEventBeforeTheHintIsWritten)
{
    std::vector<std::string> log;
    // Built with no hint target, so the hub gets no write and hintHoverFunc alone reports the
    // hover into the shared log.
    juce::Zr_ComponentWithHint<LoggingComponent> control (log);
    control.hintHoverFunc = [&log] (bool hovered) { log.push_back (hovered ? "hint on" : "hint off"); };

    SyntheticMouse (control).enter();
    SyntheticMouse (control).exit();

    EXPECT_EQ (log, (std::vector<std::string> { "base enter", "hint on", "base exit", "hint off" }));
}

TEST_F (HintMixin, ASliderKeepsItsOwnHoverBehaviour)
{
    juce::Zr_ComponentWithHint<juce::Slider> knob (juce::Slider::RotaryHorizontalVerticalDrag,
                                                   juce::Slider::NoTextBox);
    // Bounds of 40 by 40 put the enter point (20, 20) inside the slider and the exit point (60,
    // 60) outside it, so the slider's own handlers get realistic positions while the hint is still
    // written and cleared.
    knob.setBounds (0, 0, 40, 40);
    knob.setHintParamId (hub(), ParamData::automatableParamId, ParamData::hiCutCh1);

    SyntheticMouse (knob).enter ({ 20, 20 });
    EXPECT_EQ (setting (ParamData::automatableParamId), ParamData::hiCutCh1);
    SyntheticMouse (knob).exit ({ 60, 60 });
    EXPECT_EQ (setting (ParamData::automatableParamId), -1);
}
} // namespace
