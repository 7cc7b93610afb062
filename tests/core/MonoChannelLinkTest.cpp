/*
 * Checks what happens to the channel link when an instance's bus layouts change. Making both buses
 * mono releases the link quietly: no undo step, no '*' mark on the preset name, and the current
 * snapshot row is updated. makeMono sets the input bus and then the output bus to mono, then
 * drains messages so the bus-count setting has been delivered before any checks run.
 */
#include <support/InstanceFixture.h>

namespace
{
using namespace ParamData;
using tessel::test::RecordingListener;
using MonoLink = tessel::test::InstanceFixture;

void makeMono (TesselPluginInstance& instance)
{
    using Set = juce::AudioChannelSet;
    instance.setChannelLayoutOfBus (true, 0, Set::mono());
    instance.setChannelLayoutOfBus (false, 0, Set::mono());
    tessel::test::drainMessages();
}

TEST_F (MonoLink, BecomingMonoUnlinksWithoutAMarkOrAStep)
{
    ASSERT_EQ (hub().getParamValue (channelLinked), 1.0f);
    const auto undoEntries = hub().getUndoManager().getNumEntries();

    // The window hears the new layout only after the link is released.
    struct LinkAtBusCount : juce::ZrParamsManager::NonAutomatableParamListener
    {
        explicit LinkAtBusCount (TesselParamsManager& h) : hub (h) {}
        void nonAutomatableParamValueChanged (int, juce::var) override { linked.push_back (hub.getParamValue (channelLinked)); }
        TesselParamsManager& hub;
        std::vector<float> linked;
    } busCountListener { hub() };
    hub().addNonAutomatableParamListener (&busCountListener, processorBusCount, juce::ZrParamsManager::registerSilently);

    makeMono (*instance);

    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (processorBusCount), 1);
    EXPECT_EQ (hub().getParamValue (channelLinked), 0.0f);
    // There is exactly one delivery, and the link was already released when it happened.
    EXPECT_EQ (busCountListener.linked, (std::vector<float> { 0.0f }));
    EXPECT_EQ (hub().getNonAutomatableParamValue (selectedPreset).toString(), "Default");
    EXPECT_EQ (hub().getUndoManager().getNumEntries(), undoEntries);
    EXPECT_EQ (hub().getSnapshotStore().at (hub().getCurrentSnapshot(), channelLinked), 0.0f);
    // restoring is back at zero once the layout change has been handled.
    EXPECT_EQ (hub().restoring.load(), 0);

    hub().removeNonAutomatableParamListener (&busCountListener, processorBusCount);
}

TEST_F (MonoLink, AlreadyUnlinkedWritesNothing)
{
    // The link is released by hand first and its mark is drained; the name is then set to 'Warm',
    // so any later mark would show.
    hub().setParamValue (nullptr, channelLinked, 0.0f);
    tessel::test::drainMessages(); // its "*" mark
    hub().setNonAutomatableParamValue (nullptr, selectedPreset, "Warm");

    RecordingListener linkListener;
    hub().addParamListener (&linkListener, channelLinked, juce::ZrParamsManager::registerSilently);
    makeMono (*instance);

    EXPECT_TRUE (linkListener.events.empty());
    EXPECT_EQ (hub().getNonAutomatableParamValue (selectedPreset).toString(), "Warm");
    hub().removeParamListener (&linkListener, channelLinked);
}

TEST_F (MonoLink, StereoKeepsTheLinkAcrossLayoutChanges)
{
    using Set = juce::AudioChannelSet;
    // Only the input goes mono, and the bus count stays 2 because the output is still stereo.
    instance->setChannelLayoutOfBus (true, 0, Set::mono()); // the wider bus stays stereo
    tessel::test::drainMessages();

    EXPECT_EQ ((int) hub().getNonAutomatableParamValue (processorBusCount), 2);
    EXPECT_EQ (hub().getParamValue (channelLinked), 1.0f);
}

TEST_F (MonoLink, StateOfALinkedStereoInstanceLoadsUnlinkedIntoMono)
{
    juce::MemoryBlock linkedState;
    {
        // A separate stereo instance, linked by default, supplies a saved state with the link on.
        TesselPluginInstance stereo;
        tessel::test::drainMessages();
        ASSERT_EQ (stereo.paramsManager.getParamValue (channelLinked), 1.0f);
        stereo.getStateInformation (linkedState);
    }

    makeMono (*instance);
    // Loading that state into the mono instance must not bring the link back or put a '*' on the
    // preset name.
    instance->setStateInformation (linkedState.getData(), (int) linkedState.getSize());
    tessel::test::drainMessages();

    EXPECT_EQ (hub().getParamValue (channelLinked), 0.0f);
    EXPECT_FALSE (hub().getNonAutomatableParamValue (selectedPreset).toString().startsWith ("*"));
}
} // namespace
