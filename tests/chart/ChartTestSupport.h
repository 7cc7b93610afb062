/*
 * Provides shared test support for the chart. HubLog listens to a chosen set of automatable
 * parameters and non-automatable settings and writes each event it hears as one string, in arrival
 * order. A test can then compare whole sequences or count entries by prefix. It registers in its
 * constructor and unregisters in its destructor, so it must not outlive the hub it was given. The
 * file also fixes the panel size and builds mouse events at a component's point.
 */
#pragma once

#include <gui/GuiFixture.h>

#include <string>
#include <vector>

namespace tessel::test
{
using ChartFixture = GuiFixture;

// One ordered log of what a set of host parameters and settings hear:
// "begin 6", "value 6 60", "end 6", "set 42 [60, 7.3]".
struct HubLog : juce::ZrParamsManager::AutomatableParamListener,
                juce::ZrParamsManager::NonAutomatableParamListener
{
    HubLog (juce::ZrParamsManager& hubIn, std::initializer_list<int> paramIds, std::initializer_list<int> settingIds)
        : hub (hubIn), params (paramIds), settings (settingIds)
    {
        for (int id : params)
            hub.addParamListener (this, id, juce::ZrParamsManager::registerSilently);
        for (int id : settings)
            hub.addNonAutomatableParamListener (this, id, juce::ZrParamsManager::registerSilently);
    }

    ~HubLog() override
    {
        for (int id : params)
            hub.removeParamListener (this, id);
        for (int id : settings)
            hub.removeNonAutomatableParamListener (this, id);
    }

    using AutomatableParamListener::paramValueChanged;
    using AutomatableParamListener::paramGestureChanged;

    // Writes the value in juce::String's decimal form, as in "value 6 60".
    void paramValueChanged (AutomatableParamListener*, int id, float v) override
    {
        entries.push_back ("value " + std::to_string (id) + " " + juce::String (v).toStdString());
    }

    void paramGestureChanged (AutomatableParamListener*, int id, bool starting) override
    {
        entries.push_back ((starting ? "begin " : "end ") + std::to_string (id));
    }

    void nonAutomatableParamValueChanged (int id, juce::var value) override
    {
        // Writes the setting as one-line JSON after its id.
        entries.push_back ("set " + std::to_string (id) + " " + juce::JSON::toString (value, true).toStdString());
        // Keeps the latest setting value heard, whatever its id.
        lastValue = value;
    }

    // Returns the index of the first exact match, or -1 if there is none.
    int indexOf (const std::string& entry) const
    {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == entry)
                return (int) i;
        return -1;
    }

    int count (const std::string& prefix) const
    {
        int n = 0;
        for (auto& e : entries)
            n += e.rfind (prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    juce::ZrParamsManager& hub;
    std::vector<int> params, settings;
    std::vector<std::string> entries;
    juce::var lastValue;
};
} // namespace tessel::test

namespace tessel::test
{
// The size the chart's tests give the chart panel.
constexpr int chartWidth = 800;
constexpr int chartHeight = 400;

// A mouse event at a point of a component, for operations that take one.
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::Time time = juce::Time::getCurrentTime(), int clicks = 1)
{
    // The press position and time equal the event's own, the click count is passed through, and
    // the last argument marks the event as not dragged.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {},
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, time, position, time, clicks, false);
}
} // namespace tessel::test
