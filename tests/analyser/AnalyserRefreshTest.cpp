#include <gtest/gtest.h>

#include <gui/analyser/Tessel_AnalyserRefresh.h>

namespace
{
// The engine's hand-over as the display sees it, driven by the test.
struct FakeSource : Tessel_AnalyserRefresh::Source
{
    bool readable = true;
    bool blockWaiting = false;
    int takes = 0;
    int clears = 0;
    Tessel_AnalyserRefresh::Spectra spectra;

    bool isReadable() override { return readable; }
    bool hasNewBlock() override { return blockWaiting; }
    const Tessel_AnalyserRefresh::Spectra* takeBlock() override
    {
        ++takes;
        blockWaiting = false;
        return &spectra;
    }
    void clearStorages() override { ++clears; }
};

struct RefreshRig
{
    FakeSource source;
    Tessel_AnalyserRefresh refresh;

    const Tessel_AnalyserRefresh::Spectra* block()
    {
        source.blockWaiting = true;
        return refresh.refresh (source);
    }

    void misses (int n)
    {
        for (int i = 0; i < n; ++i)
            refresh.refresh (source);
    }
};
} // namespace

TEST (AnalyserRefresh, ElevenMissesOnlyCountTheTwelfthClearsOnce)
{
    RefreshRig rig;
    rig.block();

    rig.misses (11);
    EXPECT_EQ (rig.source.clears, 0);
    EXPECT_TRUE (rig.refresh.areBlocksArriving());

    rig.misses (1);
    EXPECT_EQ (rig.source.clears, 1);
    EXPECT_FALSE (rig.refresh.areBlocksArriving());

    rig.misses (30);
    EXPECT_EQ (rig.source.clears, 1);
}

TEST (AnalyserRefresh, ABlockOnTheTwelfthRefreshResetsTheCount)
{
    RefreshRig rig;
    rig.block();
    rig.misses (11);
    rig.block();

    EXPECT_EQ (rig.refresh.getSilentRefreshes(), 0);
    rig.misses (11);
    EXPECT_EQ (rig.source.clears, 0);
    rig.misses (1);
    EXPECT_EQ (rig.source.clears, 1);
}

TEST (AnalyserRefresh, NothingIsClearedBeforeTheFirstBlock)
{
    RefreshRig rig;
    rig.misses (40);
    EXPECT_EQ (rig.source.clears, 0);
}

TEST (AnalyserRefresh, EveryReadableRefreshDrawsSoTheSpectraKeepFalling)
{
    RefreshRig rig;
    EXPECT_EQ (rig.block(), &rig.source.spectra);
    EXPECT_EQ (rig.refresh.refresh (rig.source), &rig.source.spectra);
    EXPECT_EQ (rig.source.takes, 2);
}

TEST (AnalyserRefresh, WhileASettingsChangeWaitsNothingIsTakenOrCounted)
{
    RefreshRig rig;
    rig.block();
    rig.source.readable = false;

    rig.source.blockWaiting = true;
    EXPECT_EQ (rig.refresh.refresh (rig.source), nullptr);
    rig.misses (30);

    EXPECT_EQ (rig.source.takes, 1);
    EXPECT_EQ (rig.source.clears, 0);
    EXPECT_EQ (rig.refresh.getSilentRefreshes(), 0);
}
