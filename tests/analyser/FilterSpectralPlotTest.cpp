/*
 * Checks that the filter spectral plot turns each engaged channel's circuit records into a curve
 * of the negated circuit response in dB minus that channel's gain. PlotRig prepares a plot over a
 * shared Tessel_ResponseCircuits, the tests set gains, engagement and leaf values on the circuits,
 * and recalculate() writes the curves. Expected values come from directResponseDb, which builds
 * and evaluates a passive EQ model on its own. Other tests cover disengaged channels, the silence
 * floor, rejected preparations, smaller sizes and a third channel.
 */
#include <gtest/gtest.h>

#include <gui/analyser/response/Tessel_FilterSpectralPlot.h>

#include <cmath>

namespace
{
namespace L = PassiveEqLeaf;

// Bin b lies at b·rate/fftSize Hz, so bin 50 is 50·48000/1024 = 2343.75 Hz.
constexpr double rate = 48000.0;
constexpr int fftSize = 1024;

// A prepared curve over records the test sets directly.
struct PlotRig
{
    // Shared with the plot: records the tests set here are what the next recalculation reads.
    std::shared_ptr<Tessel_ResponseCircuits> circuits = std::make_shared<Tessel_ResponseCircuits>();
    Tessel_FilterSpectralPlot plot { circuits };

    explicit PlotRig (int channels = 2) { plot.prepareToPlot (rate, fftSize, channels); }

    // Hands the plot its own curves and auxiliary blocks; the NaN test writes into auxBlocks
    // before calling this.
    void recalculate() { plot.recalculatePlotGraph (plot.curves, plot.auxBlocks); }

    float at (int channel, int bin) const { return plot.getCurve (channel)[bin]; }
};

// The circuit evaluated on its own at one bin, in dB.
float directResponseDb (std::initializer_list<Tessel_ResponseCircuits::LeafValue> leaves, int bin)
{
    PassiveEqModel model;
    initializePassiveEq (model);

    // Each leaf is set and its element recalculated before the next leaf, in the order given.
    for (auto& leaf : leaves)
    {
        setPassiveEqLeafValue (model.elements[leaf.leaf], leaf.value);
        calculateElement (model.elements[leaf.leaf]);
    }

    float value = 1.0f;
    // Angular frequency of the bin's centre: bin 1 is 46.875 Hz, so omega ≈ 294.5 rad/s.
    const float omega = 2.0f * ((float) bin * (float) rate / (float) fftSize) * juce::MathConstants<float>::pi;
    // value starts at 1, so whatever the model leaves in it is read back as the magnitude.
    PassiveEqGraphData graph { 0, (int) rate, 1, &value, &omega };
    applyPassiveEqToGraphData (graph, model);
    // The model is freed before returning, so each call builds a fresh one.
    freePassiveEq (model);
    // A magnitude of 0.5 gives about −6.02 dB; 1 gives 0 dB.
    return 20.0f * std::log10 (value);
}
} // namespace

TEST (FilterSpectralPlot, PreparesOneCurvePerChannelOfTheFftSize)
{
    PlotRig rig;
    EXPECT_EQ (rig.plot.curveLength, fftSize);
    ASSERT_EQ (rig.plot.curves.size(), 2u);
    EXPECT_EQ (rig.plot.getUsableCurveLength (0), fftSize);
    EXPECT_EQ (rig.plot.getUsableCurveLength (1), fftSize);
}

// Gain and leaves alone do nothing unless setEngaged is called: the curve stays at exactly 0.
TEST (FilterSpectralPlot, ADisengagedChannelAddsNothingWhateverItsGain)
{
    PlotRig rig;
    rig.circuits->setGain (0, 6.0f);
    rig.circuits->setLeaves (0, { { L::hiBoostPotShunt, 19891.0f }, { L::hiBoostPotSeries, 111.0f } });
    rig.recalculate();

    for (int bin : { 0, 1, 100, fftSize - 1 })
        EXPECT_EQ (rig.at (0, bin), 0.0f) << bin;
}

TEST (FilterSpectralPlot, TakesOutTheComputedResponseAndTheGain)
{
    const std::initializer_list<Tessel_ResponseCircuits::LeafValue> boost {
        { L::hiBoostPotSeries, 111.0f }, { L::hiBoostPotShunt, 19891.0f }, { L::loBoostPot, 19891.0f }
    };

    PlotRig rig;
    rig.circuits->setEngaged (1, true);
    rig.circuits->setGain (1, 3.0f);
    rig.circuits->setLeaves (1, boost);
    rig.recalculate();

    for (int bin : { 1, 5, 50, 200, 400 })
    {
        SCOPED_TRACE (bin);
        // Expected is −(response + gain): a 4 dB boost at gain 3 gives −7 dB.
        EXPECT_NEAR (rig.at (1, bin), -(directResponseDb (boost, bin) + 3.0f), 1.0e-3f);
    }

    // Channel 1 is disengaged and untouched by channel 2's records.
    EXPECT_EQ (rig.at (0, 50), 0.0f);
}

TEST (FilterSpectralPlot, AFlatResponseLeavesOnlyTheGainTakenOut)
{
    PlotRig rig;
    rig.circuits->setEngaged (0, true);
    rig.circuits->setGain (0, 3.0f);
    rig.recalculate();

    // With every control at 0 the network passes the mid band unchanged.
    for (int bin : { 10, 20, 40 })
    {
        SCOPED_TRACE (bin);
        ASSERT_NEAR (directResponseDb ({}, bin), 0.0f, 0.5f);
        // With a near-flat network the curve is about −3, the gain alone taken out.
        EXPECT_NEAR (rig.at (0, bin), -3.0f - directResponseDb ({}, bin), 1.0e-3f);
    }
}

TEST (FilterSpectralPlot, AZeroOrUndefinedMagnitudeIsTheSilenceFloor)
{
    PlotRig rig;
    rig.circuits->setEngaged (0, true);
    rig.circuits->setGain (0, 2.0f);
    // Both a zero magnitude and an undefined point give minus the sum of silenceDecibels and the
    // gain.
    const float floor = -(Tessel_FilterSpectralPlot::silenceDecibels + 2.0f);

    // The model passes DC (coupling capacitors are not part of it): a real level there.
    rig.recalculate();
    EXPECT_NEAR (rig.at (0, 0), -2.0f - directResponseDb ({}, 0), 1.0e-3f);
    ASSERT_GT (directResponseDb ({}, 0), -1.0f);

    // With the output leg shorted (LO BOOST pot and bridge resistor at 0 ohm)
    // nothing reaches the output at any frequency: a magnitude of exactly 0.
    rig.circuits->setLeaves (0, { { L::loBoostPot, 0.0f }, { L::bridgeRes, 0.0f } });
    rig.recalculate();
    for (int bin : { 0, 1, 100, fftSize - 1 })
        EXPECT_EQ (rig.at (0, bin), floor) << bin;

    // A point whose frequency is not a number gives no magnitude either.
    PlotRig undefined;
    undefined.circuits->setEngaged (0, true);
    undefined.circuits->setGain (0, 2.0f);
    // Writes NaN into point 3 of channel 0's auxiliary block; the check on point 4 shows the bad
    // point does not spread.
    static_cast<float*> (undefined.plot.auxBlocks[0].getData())[3] = std::nanf ("");
    undefined.recalculate();
    EXPECT_EQ (undefined.at (0, 3), floor);
    EXPECT_TRUE (std::isfinite (undefined.at (0, 4)));
}

TEST (FilterSpectralPlot, AnUnusablePreparationKeepsTheLastOne)
{
    struct Case
    {
        const char* name;
        double sampleRate;
        int size;
    };

    // Each preparation is rejected: curveLength drops to 0 while the size and rate from the
    // constructor remain.
    for (auto c : { Case { "rate below one half", 0.4, 256 }, Case { "zero rate", 0.0, 256 },
                    Case { "rate not a number", std::nan (""), 256 }, Case { "zero size", rate, 0 },
                    Case { "negative size", rate, -8 } })
    {
        SCOPED_TRACE (c.name);
        PlotRig rig;
        rig.circuits->setEngaged (0, true);

        rig.plot.prepareToPlot (c.sampleRate, c.size, 2);
        EXPECT_EQ (rig.plot.curveLength, 0);
        EXPECT_EQ (rig.plot.getPreparedSize(), fftSize);
        EXPECT_EQ (rig.plot.getPreparedSampleRate(), rate);

        // Recalculating touches only the points prepared before (ASan watches the ends).
        rig.recalculate();
        EXPECT_TRUE (std::isfinite (rig.at (0, fftSize - 1)));
    }
}

TEST (FilterSpectralPlot, ASmallerPreparationComputesOnlyItsPoints)
{
    PlotRig rig;
    rig.circuits->setEngaged (0, true);
    rig.plot.prepareToPlot (rate, 64, 2);
    rig.recalculate();

    EXPECT_EQ (rig.plot.getUsableCurveLength (0), 64);
    // The curve buffer shrinks to 64 floats, that is 256 bytes.
    EXPECT_EQ (rig.plot.curves[0].getSize(), 64 * sizeof (float));
}

TEST (FilterSpectralPlot, ChannelsBeyondTheUnitsTwoGetNoCurve)
{
    // Three channels are requested, but only the first two get a usable curve.
    PlotRig rig (3);
    rig.circuits->setEngaged (0, true);
    rig.recalculate();

    EXPECT_EQ (rig.plot.getUsableCurveLength (2), 0);
    EXPECT_EQ (rig.plot.getUsableCurveLength (0), fftSize);
}
