/*
 * Drives each chart action (drag, wheel, double-click, typed value and audition) on every band's
 * handle of either channel, with the channels linked and unlinked, and checks what reaches the
 * hub. For each pass the fixture resets the controls, sets the link and the shown channel, and
 * builds a panel. It then snapshots the values and records every value and gesture event while a
 * synthetic mouse runs the action. writesValues and opensGestures state which effects an action
 * must have for a band, and the test compares them with the recorded counts and with the partner
 * channel's values.
 */
#include "ChartPanelFixture.h"

#include <gui/chart/ChartPanel.h>

#include <functional>
#include <memory>

namespace
{
using namespace tessel::test;
using namespace ParamData;

enum class Action
{
    drag,
    wheel,
    doubleClick,
    typedValue,
    audition
};

// Gives each action a readable label for the scoped trace of every loop pass.
const char* nameOf (Action a)
{
    switch (a)
    {
        case Action::drag: return "drag";
        case Action::wheel: return "wheel";
        case Action::doubleClick: return "double-click";
        case Action::typedValue: return "typed value";
        case Action::audition: return "audition";
    }
    // Reached only for a value outside the five enumerators.
    return "";
}

// What each action writes on its own channel: values, and gestures around them.
// Only HI BOOST takes the wheel (its curve).
bool writesValues (Action a, const ChartBands::Band& band)
{
    // A double-click opens and cancels the row editor, and an audition only sets the audition
    // settings, so neither may change a control. The wheel writes only on bands whose hasCurve()
    // is true.
    return a == Action::drag || a == Action::typedValue || (a == Action::wheel && band.hasCurve());
}

bool opensGestures (Action a, const ChartBands::Band& band)
{
    // An audition press opens gestures although it writes no value, so this expectation is wider
    // than writesValues.
    return writesValues (a, band) || a == Action::audition;
}

class ChartLink : public ChartPanelFixture
{
protected:
    // Puts every control below snapshot back to its default, then drains queued messages so no
    // late update reaches the next build or the next before-snapshot.
    void resetControls()
    {
        // Without a source: the link does not follow these.
        for (int id = 0; id < snapshot; ++id)
            hub().setParamValue (nullptr, id, paramDefault[id]);
        drainMessages();
    }

    // The middle of a value box row, in panel coordinates.
    static juce::Point<float> rowCentre (ChartHandle& handle, int row)
    {
        auto* box = handle.getValueBox();
        return (box->getPosition() + box->getRow (row)->getBounds().getCentre()).toFloat();
    }

    // Hovers the handle, checks that the panel took it as hovered, then runs one action. A failing
    // ASSERT here returns only from this helper, and the caller then goes on with its own checks.
    void perform (Action action, ChartHandle& handle, int channel, const ChartBands::Band& band)
    {
        SyntheticMouse mouse (*panel);
        // Where the hover search finds this handle at no distance.
        const auto centre = handle.getHandleBounds().getCentre() - handle.getHitOffset();
        mouse.move (centre);
        // A press goes to the hovered handle, so a miss here would otherwise show up later as
        // unexplained counts.
        ASSERT_EQ (panel->getHoveredHandle(), (int) handle.getFilterHandleId());

        switch (action)
        {
            case Action::drag:
                mouse.press (centre);
                // The drag and the release share one end point, 60 px right and 60 px up, so the
                // release adds no movement of its own.
                mouse.drag (centre + juce::Point<float> (60.0f, -60.0f));
                mouse.release (centre + juce::Point<float> (60.0f, -60.0f));
                break;

            case Action::wheel:
                mouse.wheel (centre, 1.0f);
                break;

            case Action::doubleClick:
                mouse.doubleClick (rowCentre (handle, 1));
                ASSERT_TRUE (handle.getValueBox()->getRow (1)->isBeingEdited());
                // Closing with true here and with false in the typed-value case matches
                // writesValues: this path must write nothing, and the other must write.
                handle.getValueBox()->getRow (1)->hideEditor (true);
                break;

            case Action::typedValue:
            {
                mouse.doubleClick (rowCentre (handle, 1));
                auto* row = handle.getValueBox()->getRow (1);
                ASSERT_NE (row->getCurrentTextEditor(), nullptr);
                // Types 4 into the second row, and hideEditor(false) then closes the editor, after
                // which the test expects a value written.
                row->getCurrentTextEditor()->setText ("4", false);
                row->hideEditor (false);
                break;
            }

            case Action::audition:
            {
                // Each channel has its own audition setting, and the press must set it to the
                // band's audition value before anything else is checked.
                const int own = channel == 0 ? filterAuditionLeft : filterAuditionRight;
                mouse.press (centre);
                ASSERT_TRUE (pumpUntil ([&] { return (int) hub().getNonAutomatableParamValue (own) == band.audition; }));
                const int other = channel == 0 ? filterAuditionRight : filterAuditionLeft;
                const bool linked = hub().getParamValue (channelLinked) != 0.0f;
                // While linked, the other side mirrors the audition; unlinked, it stays 0. The
                // release must then clear both.
                EXPECT_EQ ((int) hub().getNonAutomatableParamValue (other), linked ? (int) band.audition : 0) << "the other side";
                mouse.release (centre);
                EXPECT_EQ ((int) hub().getNonAutomatableParamValue (own), 0);
                EXPECT_EQ ((int) hub().getNonAutomatableParamValue (other), 0);
                break;
            }
        }
    }
};
} // namespace

// Every write the chart makes reaches both channels while they are linked,
// values and gestures alike, and only its own channel while they are not.
TEST_F (ChartLink, EveryWriteOfTheChartFollowsTheChannelLink)
{
    // Auditioning must be on for the audition action to set the audition settings that perform
    // waits for.
    hub().setNonAutomatableParamValue (nullptr, auditingOption, true);

    for (bool linked : { true, false })
        for (int channel : { 0, 1 })
            for (const auto& band : ChartBands::bands)
                for (auto action : { Action::drag, Action::wheel, Action::doubleClick, Action::typedValue, Action::audition })
                {
                    SCOPED_TRACE (std::string (band.name) + " " + nameOf (action) + " on channel " + std::to_string (channel + 1)
                                  + (linked ? ", linked" : ", unlinked"));
                    resetControls();
                    hub().setParamValue (nullptr, channelLinked, linked ? 1.0f : 0.0f);
                    hub().setNonAutomatableParamValue (nullptr, selectedChannel, channel);
                    // Built after the link and the shown channel are set, so the panel starts from
                    // them.
                    build();

                    const int other = 1 - channel;
                    // Holds one value per id below snapshot, which is why idFor must give ids
                    // below snapshot for the indexing further down.
                    std::vector<float> before;
                    for (int id = 0; id < snapshot; ++id)
                        before.push_back (hub().getParamValue (id));

                    RecordingListener heard;
                    for (int id = 0; id < snapshot; ++id)
                        hub().addParamListener (&heard, id, juce::ZrParamsManager::registerSilently);

                    // band.bitFor(channel) supplies the handle id that handleOf looks up on the
                    // chosen side.
                    perform (action, *handleOf (channel, band.bitFor (channel)), channel, band);
                    drainMessages();

                    for (int id = 0; id < snapshot; ++id)
                        hub().removeParamListener (&heard, id);

                    bool ownChanged = false;
                    int ownBegins = 0, ownEnds = 0, otherBegins = 0, otherEnds = 0, otherValues = 0;

                    // Walks the controls from engage up to numControls; idFor maps each one to its
                    // id on this channel and on the other.
                    for (int control = engage; control < numControls; ++control)
                    {
                        const int own = idFor (control, channel);
                        const int partner = idFor (control, other);
                        ownChanged = ownChanged || hub().getParamValue (own) != before[(size_t) own];
                        ownBegins += heard.count (RecordingListener::Event::begin, own);
                        ownEnds += heard.count (RecordingListener::Event::end, own);
                        otherBegins += heard.count (RecordingListener::Event::begin, partner);
                        otherEnds += heard.count (RecordingListener::Event::end, partner);
                        otherValues += heard.count (RecordingListener::Event::value, partner);

                        // Linked, the partner must end at the same value; unlinked, it must keep
                        // the value it had before.
                        if (linked)
                            EXPECT_EQ (hub().getParamValue (partner), hub().getParamValue (own)) << paramName[partner];
                        else
                            EXPECT_EQ (hub().getParamValue (partner), before[(size_t) partner]) << paramName[partner];
                    }

                    EXPECT_EQ (ownChanged, writesValues (action, band));
                    EXPECT_EQ (ownBegins > 0, opensGestures (action, band));
                    // Every gesture begun on this channel must also end on it.
                    EXPECT_EQ (ownBegins, ownEnds);
                    EXPECT_EQ (otherBegins, linked ? ownBegins : 0) << "gestures on the other channel";
                    EXPECT_EQ (otherEnds, linked ? ownEnds : 0) << "gestures on the other channel";

                    // Linked, value events on the partner are not counted; only its final value is
                    // compared above.
                    if (! linked)
                        EXPECT_EQ (otherValues, 0);

                    // Destroyed so the next pass builds a fresh panel on the freshly reset hub.
                    panel.reset();
                }
}
