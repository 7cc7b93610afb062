#include "AnalyserTestSupport.h"

using namespace tessel::test;
using namespace ParamData;
using Curve = Tessel_FftAnalyserView::TapCurve;

namespace
{
class ResponseThreadsTest : public AnalyserFixture
{
};
} // namespace

// Knob writes on the message thread while the analysis thread recalculates the
// installed curve, with the curve installed, replaced and dropped as a unit
// connects and disconnects, and the host's audio running throughout.
TEST_F (ResponseThreadsTest, KnobWritesAndReinstallsRaceNothing)
{
    ASSERT_TRUE (prepareEngine());
    setting (analyserResolution, 10);
    setting (analyserOnOff, true);
    auto view = makeView();
    ASSERT_TRUE (settle());

    NoiseHost host (*instance, blockSize, 0.25f);
    host.start();

    constexpr int cycles = 30;
    int takenCycles = 0;

    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        setting (isConnected, true);
        ASSERT_EQ (view->getInstalledCurve(), Curve::response);

        for (int step = 0; step < 40; ++step)
        {
            const auto knob = (float) ((cycle * 7 + step) % 101) / 10.0f;
            hub().setParamValue (nullptr, engageCh1 + (step % 2), (step / 2) % 2 == 0 ? 1.0f : 0.0f);
            hub().setParamValue (nullptr, hiBoostCh1, knob);
            hub().setParamValue (nullptr, loBoostCh2, 10.0f - knob);
            hub().setParamValue (nullptr, hiCutCh1, knob);
            hub().setParamValue (nullptr, gainCh2, knob - 5.0f);
            view->refreshDisplay();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        if (pumpUntil ([&] { view->refreshDisplay(); return ! engine().hasPendingPlot (0); }, std::chrono::milliseconds (500)))
            ++takenCycles;

        // A disconnection, or the window closed and opened again.
        if (cycle % 3 == 2)
        {
            view.reset();
            view = makeView();
        }
        else
        {
            setting (isConnected, false);
        }
    }

    host.stop();
    EXPECT_GT (takenCycles, 0);
}
