#pragma once

#include <gtest/gtest.h>

#include <core/Main.h>

#include "MessageThread.h"
#include "StateBytes.h"

#include <memory>
#include <vector>

namespace tessel::test
{
// Records every value and gesture one id's listeners see, with its source.
struct RecordingListener : juce::ZrParamsManager::AutomatableParamListener
{
    struct Event
    {
        enum Kind
        {
            value,
            begin,
            end
        } kind;
        int id;
        float v;
        AutomatableParamListener* source;
    };

    using AutomatableParamListener::paramValueChanged;
    using AutomatableParamListener::paramGestureChanged;

    void paramValueChanged (AutomatableParamListener* source, int id, float v) override
    {
        if (source != this)
            events.push_back ({ Event::value, id, v, source });
    }

    void paramGestureChanged (AutomatableParamListener* source, int id, bool starting) override
    {
        if (source != this)
            events.push_back ({ starting ? Event::begin : Event::end, id, 0.0f, source });
    }

    int count (Event::Kind kind, int id) const
    {
        int n = 0;
        for (auto& e : events)
            n += (e.kind == kind && e.id == id) ? 1 : 0;
        return n;
    }

    std::vector<Event> events;
};

struct SettingRecorder : juce::ZrParamsManager::NonAutomatableParamListener
{
    void nonAutomatableParamValueChanged (int id, juce::var value) override { events.push_back ({ id, value }); }
    std::vector<std::pair<int, juce::var>> events;
};

// A plug-in instance on the real message thread, with its construction-time
// messages (the bus-count mailbox) already delivered.
class InstanceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        instance = std::make_unique<TesselPluginInstance>();
        drainMessages();
    }

    void TearDown() override
    {
        instance.reset();
        drainMessages();
    }

    TesselParamsManager& hub() { return instance->paramsManager; }

    // The instance's own state given back by the host with one setting
    // changed, as a project saved by any writer may bring it.
    void restoreSetting (int id, const juce::var& value)
    {
        restoreState (*instance, withSetting (savedStateOf (*instance), id, value));
        drainMessages();
    }

    std::unique_ptr<TesselPluginInstance> instance;
};
} // namespace tessel::test
