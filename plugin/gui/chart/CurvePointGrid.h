#pragma once

#include <TesselModules.h>
#include <dsp/PassiveEqModel.h>

#include <vector>

// One point per pixel column on a log frequency axis, and the conversion of
// a circuit model's response on those points into levels in dB.
class CurvePointGrid
{
public:
    // A level that cannot be drawn (magnitude 0, NaN) sits far below any axis.
    static constexpr float floorDb = -10000.0f;

    // Rebuilds the grid; reallocates only when the width changes.
    void setup (juce::Range<float> frequencyRange, int width);

    int size() const noexcept { return (int) frequencies.size(); }
    float frequencyAt (int index) const noexcept { return frequencies[(size_t) index]; }

    // Writes size() levels in dB of the model's response.
    void evaluate (const PassiveEqModel& model, float* levelsDb);

    static float toDecibels (float magnitude) noexcept;

private:
    std::vector<float> frequencies, omegas, magnitudes;
    int lowHz = 0, highHz = 0;
};
