#include "ChartPanelFixture.h"

#include <support/HostGestureLog.h>

namespace
{
using namespace tessel::test;
using namespace ParamData;

// HI BOOST CURVE as it stands before a drag of any band's handle.
struct CurveBefore
{
    const char* name;
    bool quantized;
    float curve;
    float afterDrag; // of HI BOOST's own drag; other bands leave it alone
};

// The chart panel with a host listening to the plug-in instance.
class HandleRelease : public ChartPanelFixture
{
protected:
    void SetUp() override
    {
        ChartPanelFixture::SetUp();
        static_cast<juce::AudioProcessor&> (*instance).addListener (&host);
    }

    void TearDown() override
    {
        panel.reset();
        drainMessages();
        static_cast<juce::AudioProcessor&> (*instance).removeListener (&host);
        ChartPanelFixture::TearDown();
    }

    // Without a source, so the link copies nothing: both channels as the host
    // or the unit left them.
    void start (const CurveBefore& curve, bool linked, int channel)
    {
        for (int id = 0; id < snapshot; ++id)
            hub().setParamValue (nullptr, id, paramDefault[id]);
        for (int ch : { 0, 1 })
            hub().setParamValue (nullptr, idFor (hiBoostCurve, ch), curve.curve);

        hub().setNonAutomatableParamValue (nullptr, quantizeKnobs, curve.quantized);
        hub().setParamValue (nullptr, channelLinked, linked ? 1.0f : 0.0f);
        hub().setNonAutomatableParamValue (nullptr, selectedChannel, channel);
        build();
        drainMessages();
        host.clear();
    }

    void drag (ChartHandle& handle)
    {
        SyntheticMouse mouse (*panel);
        const auto centre = handle.getHandleBounds().getCentre() - handle.getHitOffset();
        mouse.move (centre);
        ASSERT_EQ (panel->getHoveredHandle(), (int) handle.getFilterHandleId());
        mouse.press (centre);
        mouse.drag (centre + juce::Point<float> (60.0f, -60.0f));
        mouse.release (centre + juce::Point<float> (60.0f, -60.0f));
        drainMessages();
    }

    HostGestureLog host;
};
} // namespace

// Whatever a handle's release writes (the snapped frequency and amount, and
// HI BOOST CURVE when the snap moves it), the host hears inside a gesture, on
// the dragged channel and, while linked, on the other one.
TEST_F (HandleRelease, EveryValueItWritesIsHeardInsideAGesture)
{
    const CurveBefore curves[] {
        { "the curve between two detents, quantised", true, 3.7f, 3.8f },
        // The unit sends tenths: 9 x 0.1 is a hair above the grid's 0.9.
        { "the curve from the unit, off the 0.1 grid", false, 9 * 0.1f, 0.9f },
        { "the curve on the grid", false, 3.0f, 3.0f },
    };

    for (bool linked : { true, false })
        for (int channel : { 0, 1 })
            for (const auto& band : ChartBands::bands)
                for (const auto& curve : curves)
                {
                    SCOPED_TRACE (std::string (band.name) + ", " + curve.name + ", channel " + std::to_string (channel + 1)
                                  + (linked ? ", linked" : ", unlinked"));
                    start (curve, linked, channel);
                    drag (*handleOf (channel, band.bitFor (channel)));

                    const int other = 1 - channel;
                    const float curveAfter = band.hasCurve() ? curve.afterDrag : curve.curve;
                    EXPECT_EQ (hub().getParamValue (idFor (hiBoostCurve, channel)), curveAfter);
                    EXPECT_EQ (hub().getParamValue (idFor (hiBoostCurve, other)), linked ? curveAfter : curve.curve);

                    for (int id = 0; id < snapshot; ++id)
                        EXPECT_EQ (host.editsOutsideGesture[id], 0) << paramName[id];

                    // A curve the release leaves alone gets no gesture.
                    for (int ch : { 0, 1 })
                    {
                        const bool curveMoved = hub().getParamValue (idFor (hiBoostCurve, ch)) != curve.curve;
                        EXPECT_EQ (host.begunOf[idFor (hiBoostCurve, ch)], curveMoved ? 1 : 0) << "channel " << ch + 1;
                        EXPECT_EQ (host.begun[ch], host.ended[ch]) << "channel " << ch + 1;
                        EXPECT_EQ (host.openOn (ch), 0) << "channel " << ch + 1;
                    }

                    EXPECT_EQ (host.endsWithoutBegin, 0);
                    panel.reset();
                }
}
