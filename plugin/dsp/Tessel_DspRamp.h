#pragma once

#include <algorithm>
#include <cmath>

// Moves a value multiplicatively towards a target over a fixed number of
// samples, so gains and cutoffs glide evenly on a log scale. Audio thread.
class Tessel_DspRamp
{
public:
    // Ramps never run in fewer than one step.
    void setStepsToTarget (int steps) noexcept { stepsToTarget = std::max (1, steps); }
    int getStepsToTarget() const noexcept { return stepsToTarget; }

    // Stands still at the value.
    void reset (double value) noexcept
    {
        current = target = value;
        countdown = 0;
    }

    void setTarget (double value) noexcept
    {
        if (std::abs (value - current) < floor)
        {
            reset (value);
            return;
        }

        if (value == target)
            return;

        // A multiplicative ramp cannot reach 0; it stops at the floor.
        current = std::max (current, floor);
        target = std::max (value, floor);
        multiplier = std::pow (target / current, 1.0 / stepsToTarget);
        countdown = stepsToTarget;
    }

    // One sample; returns whether the ramp was moving before this step.
    bool step() noexcept
    {
        if (countdown <= 0)
            return false;

        current = countdown == 1 ? target : current * multiplier;
        --countdown;
        return true;
    }

    // Writes the next n values; the last value of a finished ramp is the target exactly.
    template <typename SampleType>
    void render (SampleType* dest, int n) noexcept
    {
        const int k = std::min (countdown, n);

        for (int i = 0; i < k; ++i)
        {
            step();
            dest[i] = (SampleType) current;
        }

        std::fill (dest + k, dest + n, (SampleType) current);
    }

    bool isMoving() const noexcept { return countdown > 0; }
    double getCurrentValue() const noexcept { return current; }
    double getTargetValue() const noexcept { return target; }

private:
    static constexpr double floor = 1.0e-6;

    int stepsToTarget = 100;
    int countdown = 0;
    double current = 1.0;
    double target = 0.0;
    double multiplier = 1.0;
};
