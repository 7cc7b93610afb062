/*
 * Records, in arrival order, what a hub tells one listener about every automatable parameter, so
 * tests can check sequences of begin, value and end. The constructor registers for ids 0 to
 * numParams - 1 without asking for the current value, and the destructor unregisters each id, so a
 * recorder must not outlive its hub.
 */
#pragma once

#include <core/Main.h>

#include <functional>
#include <vector>

namespace tessel::test
{
    // Listens to host parameters of a hub and records what it hears, in order.
    struct HubEventRecorder : juce::ZrParamsManager::AutomatableParamListener
    {
        enum Kind { begin, value, end };

        struct Event
        {
            Kind kind;
            int id;
            float value;
            bool operator== (const Event&) const = default;
        };

        explicit HubEventRecorder (juce::ZrParamsManager& hubIn) : hub (hubIn)
        {
            for (int id = 0; id < ParamData::numParams; ++id)
                hub.addParamListener (this, id, juce::ZrParamsManager::registerSilently);
        }

        ~HubEventRecorder() override
        {
            for (int id = 0; id < ParamData::numParams; ++id)
                hub.removeParamListener (this, id);
        }

        using AutomatableParamListener::paramValueChanged;
        using AutomatableParamListener::paramGestureChanged;

        // The using declarations above keep the base's other overloads visible. This override
        // records the event first and then calls onValue if it is set, so the callback already
        // finds its own event in events.
        void paramValueChanged (int id, float v) override
        {
            events.push_back ({ value, id, v });

            if (onValue)
                onValue (id, v);
        }

        void paramGestureChanged (int id, bool starting) override
        {
            // Gesture events carry no value, so 0 is stored.
            events.push_back ({ starting ? begin : end, id, 0.0f });
        }

        // Returns the ids of value events in order, keeping duplicates and skipping gestures.
        std::vector<int> idsWithValues() const
        {
            std::vector<int> ids;

            for (auto& e : events)
                if (e.kind == value)
                    ids.push_back (e.id);

            return ids;
        }

        juce::ZrParamsManager& hub;
        std::vector<Event> events;
        std::function<void (int, float)> onValue;
    };
}
