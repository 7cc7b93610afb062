#pragma once

#include <TesselModules.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class TesselParamsManager;

// The undo history of the 22 host parameter values. It listens to every host
// parameter (second, right after the host parameter object) and records by
// change gestures: the first gesture after a quiet spell of 500 ms opens a new
// entry, and every value change lands in the newest entry as it happens. So a
// knob wiggled repeatedly, a preset load or a snapshot switch is one step.
class TesselUndoManager : public juce::ZrParamsManager::AutomatableParamListener
{
public:
    using UndoSnapshot = std::array<float, ParamData::numParams>;
    using Clock = std::function<juce::uint32()>;

    static constexpr int defaultMinimumIntervalMs = 500;
    static constexpr int defaultMaximumEntries = 33;

    TesselUndoManager (TesselParamsManager& hub, int minimumIntervalMs, int maximumEntries);

    // Writes the starting value of one id into the first entry (while the hub
    // builds its parameters).
    void setInitialValue (int id, float value);

    using AutomatableParamListener::paramValueChanged;
    using AutomatableParamListener::paramGestureChanged;
    void paramValueChanged (int id, float value) override;
    void paramGestureChanged (int id, bool starting) override;

    // Makes a change of id that nobody asked for (the link a mono instance
    // releases): its value lands in the current step and its gesture opens
    // none, however long the quiet spell before it. Gestures it sets off on
    // other ids (a linked drag's partner closing) count as ever.
    template <typename Change>
    void changeInCurrentStep (int id, Change&& change)
    {
        const auto wasQuiet = std::exchange (quietId, id);
        change();
        quietId = wasQuiet;
    }

    // Steps back or forward and applies the entry through the hub; false
    // (and nothing changes) at either end of the history.
    bool undo();
    bool redo();

    bool canUndo() const noexcept { return index > 0; }
    bool canRedo() const noexcept { return index + 1 < (int) entries.size(); }
    int getNumEntries() const noexcept { return (int) entries.size(); }
    int getIndex() const noexcept { return index; }
    const UndoSnapshot& getEntry (int position) const { return entries[(size_t) position]; }

    // The millisecond counter the grouping rule reads; tests drive it by hand.
    void setClock (Clock newClock);

    // Forgets every step: the hub's values now become the only entry, and the
    // quiet spell counts from now. For rigs that reuse an instance as new.
    void startAfresh();

private:
    void openEntry();
    void applyEntry (const UndoSnapshot& entry);
    void publish();

    TesselParamsManager& hub;
    const juce::uint32 minimumInterval;
    const int maximumEntries;
    int openGestures = 0;
    bool applying = false;
    int quietId = -1;
    int index = 0;
    Clock clock;
    juce::uint32 lastGestureTime = 0;
    std::vector<UndoSnapshot> entries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TesselUndoManager)
};
