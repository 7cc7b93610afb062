/*
 * Holds one passive-EQ model per channel, together with an atomic engaged flag and an atomic gain.
 * Every touch of a model goes through that channel's mutex, so setLeaves (write a leaf, then
 * recalculate its element) and evaluate (apply the model to a graph) never overlap on one channel.
 * Engaged and gain are read and written without the lock. Each accessor checks the channel index
 * first: a bad index is ignored on writes and reads back as false, 0 or an untouched graph.
 */
#include "Tessel_ResponseCircuits.h"

#include <algorithm>

namespace
{
bool isChannel (int channel) noexcept
{
    return channel >= 0 && channel < Tessel_ResponseCircuits::numChannels;
}
} // namespace

Tessel_ResponseCircuits::Tessel_ResponseCircuits()
{
    // Every model is initialised before any setter can reach it and is freed once in the
    // destructor, so each record stays usable for the object's whole life.
    for (auto& channel : channels)
        initializePassiveEq (channel.model);
}

Tessel_ResponseCircuits::~Tessel_ResponseCircuits()
{
    for (auto& channel : channels)
        freePassiveEq (channel.model);
}

void Tessel_ResponseCircuits::setLeaves (int channel, std::initializer_list<LeafValue> leaves)
{
    if (! isChannel (channel))
        return;

    auto& c = channels[(size_t) channel];
    const std::lock_guard<std::mutex> hold (c.lock);

    // Leaves are written and recalculated one at a time, in list order, under a single lock hold.
    // The analysis thread therefore sees none or all of a change that touches several leaves.
    for (const auto& leaf : leaves)
    {
        auto& element = c.model.elements[leaf.leaf];
        setPassiveEqLeafValue (element, leaf.value);
        calculateElement (element);
    }
}

void Tessel_ResponseCircuits::setEngaged (int channel, bool engaged) noexcept
{
    if (isChannel (channel))
        channels[(size_t) channel].engaged.store (engaged);
}

void Tessel_ResponseCircuits::setGain (int channel, float decibels) noexcept
{
    if (isChannel (channel))
        channels[(size_t) channel].gain.store (decibels);
}

bool Tessel_ResponseCircuits::isEngaged (int channel) const noexcept
{
    return isChannel (channel) && channels[(size_t) channel].engaged.load();
}

float Tessel_ResponseCircuits::getGain (int channel) const noexcept
{
    return isChannel (channel) ? channels[(size_t) channel].gain.load() : 0.0f;
}

float Tessel_ResponseCircuits::getLeafValue (int channel, int leaf) const
{
    // Both indices are checked before the lock is taken, so an out-of-range pair returns 0 at no
    // cost.
    if (! isChannel (channel) || leaf < 0 || leaf >= PassiveEqLeaf::numLeaves)
        return 0.0f;

    const auto& c = channels[(size_t) channel];
    const std::lock_guard<std::mutex> hold (c.lock);
    const auto& e = c.model.elements[leaf];

    // The value is read from the coefficient that matches the element's type; an element of any
    // other type reads 0.
    switch (e.type)
    {
        case passiveEqResistor: return e.numerator[0];
        case passiveEqCapacitor: return e.denominator[1];
        case passiveEqInductor: return e.numerator[1];
        default: return 0.0f;
    }
}

void Tessel_ResponseCircuits::evaluate (int channel, PassiveEqGraphData& graph) const
{
    if (! isChannel (channel))
        return;

    const auto& c = channels[(size_t) channel];
    const std::lock_guard<std::mutex> hold (c.lock);
    // The lock is held for the whole pass, so a concurrent setLeaves cannot change the model
    // partway through the graph.
    applyPassiveEqToGraphData (graph, c.model);
}
