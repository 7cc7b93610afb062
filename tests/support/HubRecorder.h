/*
 * Collects the hub's value and gesture notifications as Events in arrival order, so tests can
 * compare them to expected sequences with ==, and operator<< prints them when they differ. Each
 * constructor registers the recorder on its ids and the destructor unregisters it from exactly
 * those ids, so the recorder must go before the hub it was given.
 */
#pragma once

#include <TesselModules.h>

#include <ostream>
#include <vector>

namespace tessel::test
{
// Records what the hub tells about a set of host parameter ids, in order.
// Joins the lists silently, so it hears changes, not the current values.
class HubRecorder : public juce::ZrParamsManager::AutomatableParamListener
{
public:
    enum Kind
    {
        begins,
        value,
        ends
    };

    struct Event
    {
        Kind kind;
        int id;
        float value;

        bool operator== (const Event&) const = default;

        friend std::ostream& operator<< (std::ostream& os, const Event& e)
        {
            // The kind indexes the string "bve", so the enum must keep the order begins, value,
            // ends; a value of 0.5 on id 3 prints {v 3 0.5}.
            return os << "{"
                      << "bve"[e.kind] << " " << e.id << " " << e.value << "}";
        }
    };

    HubRecorder (juce::ZrParamsManager& hubIn, std::initializer_list<int> ids) : hub (hubIn), watched (ids)
    {
        for (auto id : watched)
            hub.addParamListener (this, id, juce::ZrParamsManager::registerSilently);
    }

    // Every host parameter id.
    explicit HubRecorder (juce::ZrParamsManager& hubIn) : hub (hubIn)
    {
        for (int id = 0; id < hub.getNumAutomatableParams(); ++id)
        {
            watched.push_back (id);
            hub.addParamListener (this, id, juce::ZrParamsManager::registerSilently);
        }
    }

    ~HubRecorder() override
    {
        for (auto id : watched)
            hub.removeParamListener (this, id);
    }

    using AutomatableParamListener::paramValueChanged;
    using AutomatableParamListener::paramGestureChanged;

    void paramValueChanged (int id, float v) override { events.push_back ({ value, id, v }); }
    // Gesture events store 0 as their value, so an expected gesture written with 0.0f compares
    // equal.
    void paramGestureChanged (int id, bool starting) override { events.push_back ({ starting ? begins : ends, id, 0.0f }); }

    // Keeps the recorded order, filtered to one id.
    std::vector<Event> eventsFor (int id) const
    {
        std::vector<Event> result;

        for (const auto& e : events)
            if (e.id == id)
                result.push_back (e);

        return result;
    }

    std::vector<Event> events;

private:
    juce::ZrParamsManager& hub;
    std::vector<int> watched;
};
} // namespace tessel::test
