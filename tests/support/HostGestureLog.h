#pragma once

#include <TesselModules.h>

#include <atomic>
#include <map>

namespace tessel::test
{
// The channels' gestures as a host hears them through a VST3 wrapper, which
// passes on none made inside the host's own state call or off the message
// thread; an end with no open begin, a begin on an id already open, and an
// edit with no open gesture, are counted on their own. Listens to the plug-in instance itself.
struct HostGestureLog : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        if (hears() && open[index] == 0)
            ++editsOutsideGesture[index];
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        if (! hears())
            return;

        ++begun[ParamData::channelOf (index)];
        ++begunOf[index];

        if (open[index]++ > 0)
            ++nestedBegins;
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        if (! hears())
            return;

        ++ended[ParamData::channelOf (index)];
        ++endedOf[index];

        if (open[index] == 0)
            ++endsWithoutBegin;
        else
            --open[index];
    }

    bool hears() const { return ! inSetState.load() && juce::MessageManager::existsAndIsCurrentThread(); }

    int openOn (int channel) const
    {
        int n = 0;
        for (const auto& [id, count] : open)
            n += ParamData::isChannelControl (id) && ParamData::channelOf (id) == channel ? count : 0;
        return n;
    }

    void clear()
    {
        begun[0] = begun[1] = ended[0] = ended[1] = 0;
        begunOf.clear();
        endedOf.clear();
        open.clear();
        editsOutsideGesture.clear();
        endsWithoutBegin = 0;
        nestedBegins = 0;
    }

    std::atomic<bool> inSetState { false };
    int begun[2] {}, ended[2] {};
    std::map<int, int> begunOf, endedOf, open, editsOutsideGesture;
    int endsWithoutBegin = 0;
    int nestedBegins = 0;
};
} // namespace tessel::test
