/*
 * Holds one filter type for two channels, each as two cascaded double-precision state-variable
 * sections behind a per-channel processing path. Targets cross from the message thread as atomic
 * values with changed flags. applyCutoffChange and applyModeChange consume them on the audio
 * thread and switch the path to ramping. processRamping switches back to a steady path once the
 * cutoff and both weight ramps stand still. prepare stands every ramp at its current target, with
 * no glide.
 */
#include "Tessel_DspFilterStage.h"
#include "Tessel_DspChannels.h"

namespace
{
constexpr double resonance = 0.70710678118654752; // 1/sqrt 2: Butterworth sections
constexpr double lowestCutoff = 5.0;
constexpr double highestCutoffRatio = 0.49;

using TesselDspChannels::at;
} // namespace

Tessel_DspFilterStage::Tessel_DspFilterStage (juce::dsp::StateVariableTPTFilterType typeIn, double initialCutoffHz)
    : type (typeIn)
{
    // Each channel starts at the given cutoff with mode off.
    for (auto& c : cutoffs)
        c.store (initialCutoffHz);
}

void Tessel_DspFilterStage::setCutoff (int channel, double hz) noexcept
{
    if (! isChannel (channel))
        return;

    // The value is written before its flag, so the audio thread, which clears the flag and then
    // loads the value, never reads an older cutoff under a new flag.
    cutoffs[at (channel)].store (hz);
    cutoffChanged[at (channel)].store (true);
}

void Tessel_DspFilterStage::setMode (int channel, int mode) noexcept
{
    if (! isChannel (channel))
        return;

    modes[at (channel)].store (mode);
    modeChanged[at (channel)].store (true);
}

double Tessel_DspFilterStage::getCutoff (int channel) const noexcept
{
    return isChannel (channel) ? cutoffs[at (channel)].load() : 0.0;
}

int Tessel_DspFilterStage::getMode (int channel) const noexcept
{
    return isChannel (channel) ? modes[at (channel)].load() : off;
}

// At 44100 Hz the limits are 5 and 21609 Hz: 30000 becomes 21609 and 3 becomes 5.
double Tessel_DspFilterStage::limitCutoff (double hz) const noexcept
{
    // A cutoff at or above Nyquist makes the sections diverge; NaN counts as the lowest.
    const double highest = highestCutoffRatio * sampleRate;
    // At very low rates the ceiling can fall under 5 Hz, and then it also serves as the floor.
    const double lowest = std::min (lowestCutoff, highest);
    return hz >= lowest ? std::min (hz, highest) : lowest;
}

void Tessel_DspFilterStage::prepare (int channel, int sampleRateIn, int samplesPerBlock, int rampSteps)
{
    if (! isChannel (channel))
        return;

    const auto c = at (channel);
    // The rate is shared by both channels, so the last channel prepared sets it.
    sampleRate = sampleRateIn;

    // The mode asked for is taken as reached, so the first block after a
    // re-preparation sounds like the last one before it.
    const int mode = modes[c].load();
    const double cutoff = limitCutoff (cutoffs[c].load());
    appliedModes[c] = mode;

    // Ramps set up here glide multiplicatively over the given step count; zero or negative counts
    // become one step.
    for (auto* ramp : { &cutoffRamps[c], &oneSectionWeights[c], &twoSectionWeights[c] })
        ramp->setStepsToTarget (rampSteps);

    cutoffRamps[c].reset (cutoff);
    oneSectionWeights[c].reset (mode == oneSection ? 1.0 : 0.0);
    twoSectionWeights[c].reset (mode == twoSections ? 1.0 : 0.0);

    // Each section is prepared for one channel, which is why it is always driven as channel 0.
    const juce::dsp::ProcessSpec spec { (double) sampleRate, (juce::uint32) std::max (1, samplesPerBlock), 1 };

    for (auto* section : { &firstSections[c], &secondSections[c] })
    {
        section->setType (type);
        section->setResonance (resonance);
        section->prepare (spec);
        section->setCutoffFrequency (cutoff);
    }

    // Leaves the channel on the steady path of its mode, so nothing ramps after preparation.
    installSteadyProcessing (channel);
}

void Tessel_DspFilterStage::applyCutoffChange (int channel) noexcept
{
    const auto c = at (channel);

    // Without a flagged change the path is left as it is.
    if (! cutoffChanged[c].exchange (false))
        return;

    cutoffRamps[c].setTarget (limitCutoff (cutoffs[c].load()));
    ramping[c] = true;
    // Ramping is forced even for an unchanged cutoff; the next block then finds nothing moving and
    // returns to the steady path.
    processing[c] = Processing::ramping;
}

void Tessel_DspFilterStage::applyModeChange (int channel) noexcept
{
    const auto c = at (channel);

    if (! modeChanged[c].exchange (false))
        return;

    const int mode = modes[c].load();
    appliedModes[c] = mode;
    // A weight leaving 0 starts from the ramp's 1e-6 floor, and one heading for 0 stops there.
    oneSectionWeights[c].setTarget (mode == oneSection ? 1.0 : 0.0);
    twoSectionWeights[c].setTarget (mode == twoSections ? 1.0 : 0.0);
    ramping[c] = true;
    processing[c] = Processing::ramping;
}

void Tessel_DspFilterStage::installSteadyProcessing (int channel) noexcept
{
    const auto c = at (channel);

    // Any mode other than one or two sections has blended to the dry signal.
    switch (appliedModes[c])
    {
        case oneSection: processing[c] = Processing::oneSection; break;
        case twoSections: processing[c] = Processing::twoSections; break;
        default: processing[c] = Processing::bypass; break;
    }

    ramping[c] = false;
}

void Tessel_DspFilterStage::process (float* samples, int numSamples, int channel) noexcept
{
    const auto c = at (channel);
    auto& first = firstSections[c];
    auto& second = secondSections[c];

    // The steady paths run only the sections their mode uses; snapToZero clears tiny section state
    // after each block.
    switch (processing[c])
    {
        case Processing::bypass:
            return;

        case Processing::oneSection:
            for (int i = 0; i < numSamples; ++i)
                samples[i] = (float) first.processSample (0, samples[i]);
            first.snapToZero();
            return;

        case Processing::twoSections:
            for (int i = 0; i < numSamples; ++i)
            {
                const auto y1 = (float) first.processSample (0, samples[i]);
                samples[i] = (float) second.processSample (0, y1);
            }
            first.snapToZero();
            second.snapToZero();
            return;

        case Processing::ramping:
            processRamping (samples, numSamples, channel);
            return;
    }
}

void Tessel_DspFilterStage::processRamping (float* samples, int numSamples, int channel) noexcept
{
    const auto c = at (channel);
    auto& first = firstSections[c];
    auto& second = secondSections[c];
    auto& cutoff = cutoffRamps[c];
    auto& w1 = oneSectionWeights[c];
    auto& w2 = twoSectionWeights[c];

    for (int i = 0; i < numSamples; ++i)
    {
        const bool cutoffMoved = cutoff.step();
        // The bitwise or steps both weight ramps every sample; a short-circuit or would stall the
        // second.
        const bool weightsMoved = w1.step() | w2.step();

        if (! cutoffMoved && ! weightsMoved)
            ramping[c] = false;

        // The sections always hold the ramp's cutoff, so they only need new
        // coefficients while it moves.
        if (cutoffMoved)
        {
            first.setCutoffFrequency (cutoff.getCurrentValue());
            second.setCutoffFrequency (cutoff.getCurrentValue());
        }

        // Both sections run on every ramping sample, so the second one's state follows the first
        // one's output while its weight rises.
        const double x = samples[i];
        const auto y1 = (float) first.processSample (0, x);
        const auto y2 = (float) second.processSample (0, y1);
        const double a = w1.getCurrentValue();
        const double b = w2.getCurrentValue();
        // Moving from one section to two, a falls from 1 toward the floor as b rises, and the dry
        // share 1 - (a + b) stays near zero.
        samples[i] = (float) (x * (1.0 - (a + b)) + y1 * a + y2 * b);
    }

    first.snapToZero();
    second.snapToZero();

    // Once everything has stood still, the steady path for the applied mode takes over from the
    // next block.
    if (! ramping[c])
        installSteadyProcessing (channel);
}
