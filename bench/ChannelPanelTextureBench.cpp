#include <benchmark/benchmark.h>

#include <gui/editor/ChannelPanelTexture.h>

// The first window of a process pays for this: the panels' texture at the
// design size (goal of the whole cold opening: 300 ms).
static void BM_ChannelPanelTextureAtDesignSize (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto image = ChannelPanelTexture::make (5328, 788);
        benchmark::DoNotOptimize (image);
    }
}
BENCHMARK (BM_ChannelPanelTextureAtDesignSize)->Unit (benchmark::kMillisecond);
