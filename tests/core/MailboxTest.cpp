/*
 * Tests the mailbox the hub hands out for each non-automatable setting. Values handed in from any
 * thread are held and applied later, so each test drains messages before it checks what a
 * recording listener heard. Listeners are registered silently, so only deliveries show up, and
 * each test removes its listener at the end.
 */
#include <support/InstanceFixture.h>

#include <thread>

namespace
{
using namespace ParamData;
using tessel::test::SettingRecorder;
using Mailbox = tessel::test::InstanceFixture;

TEST_F (Mailbox, ValuesFromSeveralThreadsCollapseIntoTheLastWithNoSource)
{
    SettingRecorder s;
    hub().addNonAutomatableParamListener (&s, hardwareInLevelL, juce::ZrParamsManager::registerSilently);

    auto* mailbox = hub().getSettingMailbox (hardwareInLevelL);
    std::vector<std::thread> writers;

    // Four writers race each other, each handing in 500 distinct negative values, 2000 in all.
    for (int t = 0; t < 4; ++t)
        writers.emplace_back ([mailbox, t] {
            for (int i = 0; i < 500; ++i)
                mailbox->setValue (-(double) (t * 1000 + i));
        });

    for (auto& w : writers)
        w.join();

    mailbox->setValue (-3.0); // the last value handed in
    tessel::test::drainMessages();

    // However many values arrived before the drain, the listener hears exactly one event, and it
    // carries the value handed in last.
    ASSERT_EQ (s.events.size(), 1u);
    EXPECT_EQ ((double) s.events[0].second, -3.0);
    hub().removeNonAutomatableParamListener (&s, hardwareInLevelL);
}

TEST_F (Mailbox, AValueEqualToTheHubsAtDeliveryIsNotApplied)
{
    SettingRecorder s;
    hub().addNonAutomatableParamListener (&s, hardwareOutLevelL, juce::ZrParamsManager::registerSilently);
    auto* mailbox = hub().getSettingMailbox (hardwareOutLevelL);

    // -100.0 already equals this setting's value, so delivery finds nothing to change and no event
    // is heard.
    mailbox->setValue (-100.0);
    tessel::test::drainMessages();
    EXPECT_TRUE (s.events.empty());

    // Compared with the value at delivery time, not when handed in.
    mailbox->setValue (-100.0);
    // The hub moves to -20 before the drain, so the pending -100 now differs from it and is
    // applied, giving a second event after the one for -20.
    hub().setNonAutomatableParamValue (nullptr, hardwareOutLevelL, -20.0);
    tessel::test::drainMessages();
    ASSERT_EQ (s.events.size(), 2u);
    EXPECT_EQ ((double) s.events[1].second, -100.0);
    hub().removeNonAutomatableParamListener (&s, hardwareOutLevelL);
}

TEST_F (Mailbox, DestroyedWithAValuePendingDeliversNothing)
{
    SettingRecorder s;
    hub().addNonAutomatableParamListener (&s, scaleFactor, juce::ZrParamsManager::registerSilently);
    {
        // The mailbox is built directly on the hub and is destroyed when this scope ends, before
        // the message queue is drained.
        juce::ThreadBarierNonAutomatableParameter mailbox (hub(), scaleFactor);
        mailbox.setValue (1.5);
    }
    tessel::test::drainMessages();
    EXPECT_TRUE (s.events.empty());
    hub().removeNonAutomatableParamListener (&s, scaleFactor);
}
} // namespace
