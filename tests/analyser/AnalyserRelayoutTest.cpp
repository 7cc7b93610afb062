// A host that prepares playback again with other channels (a device that
// restarts without inputs once the last one is disconnected) gets spectra
// drawn from the new layout only: a bus without channels shows nothing, the
// other one goes on, and a bus whose channels come back shows again.
#include "AnalyserTestSupport.h"

using namespace tessel::test;

namespace
{
constexpr float loudTone = 0.5f;
constexpr auto relayoutRefreshes = std::chrono::milliseconds (2000);

class AnalyserRelayoutTest : public AnalyserFixture
{
protected:
    void SetUp() override
    {
        AnalyserFixture::SetUp();
        ASSERT_TRUE (prepareEngine());
        setting (ParamData::analyserOnOff, true);
        view = makeView();
        ASSERT_TRUE (settle());
    }

    void TearDown() override
    {
        host.reset();
        view.reset();
        AnalyserFixture::TearDown();
    }

    // The host stops its blocks, prepares the instance for the new channels
    // and plays again: a 1 kHz tone, or the silence a host hands over when
    // the block has no inputs.
    bool restartWith (int inputs, int outputs, float level)
    {
        host.reset();
        instance->setPlayConfigDetails (inputs, outputs, sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);

        if (! settle())
            return false;

        host = std::make_unique<AudioThread> ([this, midi = juce::MidiBuffer()] (juce::AudioBuffer<float>& block) mutable { instance->processBlock (block, midi); },
                                              2, blockSize, sampleRate);
        host->setSine (1000.0, level);
        host->start();
        return true;
    }

    bool showsAboveFloor (int bus) const
    {
        const auto& builder = view->getChartBuilder();
        const auto& path = builder.getPath (bus);
        return builder.isBusEngaged (bus) && ! path.isEmpty() && path.getBounds().getY() < builder.getFloorY() - 1.0f;
    }

    // Display refreshes at about 60 a second until the condition holds or
    // the time is up.
    bool refreshUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout)
    {
        return pumpUntil ([&] {
            view->refreshDisplay();
            juce::Thread::sleep (16);
            return condition();
        },
                          timeout);
    }

    std::unique_ptr<Tessel_FftAnalyserView> view;
    std::unique_ptr<AudioThread> host;
};
} // namespace

TEST_F (AnalyserRelayoutTest, EachRestartShowsWhatTheNewLayoutGives)
{
    struct Step
    {
        const char* what;
        int inputs, outputs;
        float level;
        bool inputShown, outputShown;
    };

    // Each step starts from what the one before left on screen.
    const Step steps[] { { "both buses loud", 2, 2, loudTone, true, true },
                         { "the inputs go", 0, 2, 0.0f, false, false },
                         { "the inputs come back", 2, 2, loudTone, true, true },
                         { "the outputs go", 2, 0, loudTone, true, false },
                         { "the outputs come back", 2, 2, loudTone, true, true } };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        ASSERT_TRUE (restartWith (step.inputs, step.outputs, step.level));

        const auto asWanted = [&] {
            return showsAboveFloor (Tessel_FftAnalyserView::inputBus) == step.inputShown
                   && showsAboveFloor (Tessel_FftAnalyserView::outputBus) == step.outputShown;
        };

        // A spectrum that should show may take a few frames to come; one
        // that should be gone must stay gone for a while of refreshes.
        if (step.inputShown && step.outputShown)
            refreshUntil (asWanted, std::chrono::milliseconds (5000));
        else
            refreshUntil ([] { return false; }, relayoutRefreshes); // all of them

        EXPECT_EQ (showsAboveFloor (Tessel_FftAnalyserView::inputBus), step.inputShown);
        EXPECT_EQ (showsAboveFloor (Tessel_FftAnalyserView::outputBus), step.outputShown);
    }
}
