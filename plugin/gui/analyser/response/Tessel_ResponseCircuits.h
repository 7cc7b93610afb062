#pragma once

#include <dsp/PassiveEqModel.h>

#include <array>
#include <atomic>
#include <initializer_list>
#include <mutex>

// The circuit records of the unit's two channels, as the analyser takes the
// equaliser's response out of the input spectrum. The message thread changes
// them while it follows the controls; the analysis thread evaluates them. A
// record is never evaluated while it changes: each has its own lock.
//
// Shared between the part that follows the controls (message thread) and the
// curve installed in the analysis engine, which the engine may delete on
// either thread's watch: whichever lets go last frees it.
class Tessel_ResponseCircuits
{
public:
    static constexpr int numChannels = 2;

    struct LeafValue
    {
        int leaf;
        float value;
    };

    Tessel_ResponseCircuits();
    ~Tessel_ResponseCircuits();

    // Message thread. Sets the leaves in order, each followed by the network above it.
    void setLeaves (int channel, std::initializer_list<LeafValue> leaves);
    void setEngaged (int channel, bool engaged) noexcept;
    void setGain (int channel, float decibels) noexcept;

    // Any thread.
    bool isEngaged (int channel) const noexcept;
    float getGain (int channel) const noexcept;
    float getLeafValue (int channel, int leaf) const;

    // Analysis thread: scales the graph's values by the channel's response.
    void evaluate (int channel, PassiveEqGraphData& graph) const;

private:
    struct Channel
    {
        mutable std::mutex lock;
        PassiveEqModel model;
        std::atomic<bool> engaged { false };
        std::atomic<float> gain { 0.0f };
    };

    std::array<Channel, numChannels> channels;
};
