/*
 * Tests Tessel_AnalyserRefresh against a fake hand-over. A readable source is taken from on every
 * refresh and its spectra are returned. An unreadable one is never taken from and gives null.
 */
#include <gtest/gtest.h>

#include <gui/analyser/view/Tessel_AnalyserRefresh.h>

namespace
{
// The engine's hand-over as the display sees it, driven by the test.
struct FakeSource : Tessel_AnalyserRefresh::Source
{
    bool readable = true;
    int takes = 0;
    Tessel_AnalyserRefresh::Spectra spectra;

    bool isReadable() override { return readable; }
    // Counts each take and always returns the same block, so the tests can compare pointers.
    const Tessel_AnalyserRefresh::Spectra* takeBlock() override
    {
        ++takes;
        return &spectra;
    }
};
} // namespace

TEST (AnalyserRefresh, EveryReadableRefreshDrawsSoTheSpectraKeepFalling)
{
    FakeSource source;
    Tessel_AnalyserRefresh refresh;
    EXPECT_EQ (refresh.refresh (source), &source.spectra);
    EXPECT_EQ (refresh.refresh (source), &source.spectra);
    EXPECT_EQ (source.takes, 2);
}

TEST (AnalyserRefresh, WhileASettingsChangeWaitsNothingIsTaken)
{
    FakeSource source;
    Tessel_AnalyserRefresh refresh;
    source.readable = false;

    // Thirty refreshes in a row show that waiting never falls back to taking a block.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ (refresh.refresh (source), nullptr);

    EXPECT_EQ (source.takes, 0);
}
