/*
 * Checks ZrHubSubscriptions, a list that makes listener registrations on a parameter hub and ends
 * them again: one at a time, all at once with clear(), or when the list is destroyed.
 * LoggingListener records each delivery as "name:id". This lets a test see which registrations
 * deliver on registering (notifyOnRegistration versus registerSilently) and in what order later
 * value changes reach them. A count from hub().getNumListenerEntries(), taken first, shows whether
 * the hub ends with exactly the entries it started with. The last case has a listener end its own
 * registration from inside the delivery that registering triggers.
 */
#include <support/InstanceFixture.h>

#include <string>
#include <vector>

namespace
{
using namespace ParamData;
using HubSubscriptions = tessel::test::InstanceFixture;
using juce::ZrParamsManager;

// Logs every delivery as "name:id", for host parameters and settings alike.
std::string delivery (const char* name, int id) { return name + (":" + std::to_string (id)); }

// Derives from both listener kinds, so one object can be registered for host parameters and for
// settings in the same list.
struct LoggingListener : ZrParamsManager::AutomatableParamListener,
                         ZrParamsManager::NonAutomatableParamListener
{
    LoggingListener (std::vector<std::string>& logTo, std::string nameIn) : log (logTo), name (std::move (nameIn)) {}

    using AutomatableParamListener::paramValueChanged;
    // The using-declaration above keeps the base's other paramValueChanged overloads visible next
    // to this override.
    void paramValueChanged (int id, float) override { log.push_back (delivery (name.c_str(), id)); }
    void nonAutomatableParamValueChanged (int id, juce::var) override { log.push_back (delivery (name.c_str(), id)); }

    std::vector<std::string>& log;
    std::string name;
};

TEST_F (HubSubscriptions, RegisterInTheOrderMadeWithTheirDeliveries)
{
    std::vector<std::string> log;
    LoggingListener first { log, "a" }, second { log, "b" };
    juce::ZrHubSubscriptions subscriptions { hub() };

    subscriptions.addNonAutomatableParamListener (&first, scaleFactor, ZrParamsManager::notifyOnRegistration);
    subscriptions.addParamListener (&first, gainCh1, ZrParamsManager::notifyOnRegistration);
    subscriptions.addParamListener (&second, gainCh1, ZrParamsManager::registerSilently);
    subscriptions.addNonAutomatableParamListener (&first, analyserZoom, ZrParamsManager::registerSilently);
    // Only the two notifyOnRegistration calls delivered; the silent registrations wait for a value
    // change.
    EXPECT_EQ (log, (std::vector<std::string> { delivery ("a", scaleFactor), delivery ("a", gainCh1) }));

    log.clear();
    hub().setParamValue (nullptr, gainCh1, 1.0f);
    hub().setNonAutomatableParamValue (nullptr, analyserZoom, -60);
    // Both listeners of gainCh1 get the change, "a" before "b", in the order they were registered.
    EXPECT_EQ (log, (std::vector<std::string> { delivery ("a", gainCh1), delivery ("b", gainCh1), delivery ("a", analyserZoom) }));

    // A repeated registration delivers again, as the hub's does, but stays one entry.
    subscriptions.addParamListener (&first, gainCh1, ZrParamsManager::notifyOnRegistration);
    // Four distinct listener-and-id pairs: (a, scaleFactor), (a, gainCh1), (b, gainCh1) and (a,
    // analyserZoom).
    EXPECT_EQ (subscriptions.size(), 4);
}

TEST_F (HubSubscriptions, LeaveTheHubAsFoundWhenTheyGoAndOnClear)
{
    std::vector<std::string> log;
    LoggingListener listener { log, "a" };
    // The baseline is read rather than assumed to be zero, so the checks count only this test's
    // entries.
    const auto before = hub().getNumListenerEntries();

    {
        juce::ZrHubSubscriptions subscriptions { hub() };
        subscriptions.addParamListener (&listener, loHzCh2, ZrParamsManager::registerSilently);
        subscriptions.addNonAutomatableParamListener (&listener, selectedChannel, ZrParamsManager::registerSilently);
        ASSERT_EQ (hub().getNumListenerEntries(), before + 2);
    }

    EXPECT_EQ (hub().getNumListenerEntries(), before);
    // The cast chooses which of the listener's two bases is asked about, since the object is both
    // kinds.
    EXPECT_FALSE (hub().isListening ((ZrParamsManager::AutomatableParamListener*) &listener, loHzCh2));

    juce::ZrHubSubscriptions subscriptions { hub() };
    subscriptions.addParamListener (&listener, loHzCh2, ZrParamsManager::registerSilently);
    subscriptions.addNonAutomatableParamListener (&listener, selectedChannel, ZrParamsManager::registerSilently);
    subscriptions.clear();
    EXPECT_EQ (hub().getNumListenerEntries(), before);
    EXPECT_TRUE (subscriptions.isEmpty());

    // Cleared, the list takes registrations again.
    subscriptions.addNonAutomatableParamListener (&listener, selectedChannel, ZrParamsManager::registerSilently);
    EXPECT_EQ (hub().getNumListenerEntries(), before + 1);
    subscriptions.clear();
    hub().setNonAutomatableParamValue (nullptr, selectedChannel, 1);
    // Nothing was delivered: the second clear() ended the selectedChannel registration before the
    // value changed, and every registration in this test was silent.
    EXPECT_TRUE (log.empty());
}

TEST_F (HubSubscriptions, EndOneRegistrationAndKeepTheRest)
{
    std::vector<std::string> log;
    LoggingListener listener { log, "a" };
    const auto before = hub().getNumListenerEntries();
    juce::ZrHubSubscriptions subscriptions { hub() };

    subscriptions.addNonAutomatableParamListener (&listener, doubleWindow, ZrParamsManager::registerSilently);
    subscriptions.addNonAutomatableParamListener (&listener, isConnected, ZrParamsManager::registerSilently);
    subscriptions.removeNonAutomatableParamListener (&listener, doubleWindow);
    EXPECT_EQ (subscriptions.size(), 1);
    // Removing one id leaves the listener's other registration on the hub in place.
    EXPECT_FALSE (hub().isListening ((ZrParamsManager::NonAutomatableParamListener*) &listener, doubleWindow));
    EXPECT_TRUE (hub().isListening ((ZrParamsManager::NonAutomatableParamListener*) &listener, isConnected));

    // A registration made straight at the hub is ended through the list too.
    hub().addParamListener (&listener, engageCh1, ZrParamsManager::registerSilently);
    subscriptions.removeParamListener (&listener, engageCh1);
    EXPECT_FALSE (hub().isListening ((ZrParamsManager::AutomatableParamListener*) &listener, engageCh1));

    subscriptions.clear();
    // Back at the baseline, so neither the engageCh1 entry made directly at the hub nor the
    // isConnected entry is left behind.
    EXPECT_EQ (hub().getNumListenerEntries(), before);
}

// A listener that ends its registration from inside the delivery it gets on
// registering, as the chart's audition overlay does with its settings.
struct LeavingOnFirstDelivery : ZrParamsManager::NonAutomatableParamListener
{
    explicit LeavingOnFirstDelivery (juce::ZrHubSubscriptions& s) : subscriptions (s) {}
    // Ends its own registration for the id just delivered, while the hub is still inside that
    // delivery.
    void nonAutomatableParamValueChanged (int id, juce::var) override { subscriptions.removeNonAutomatableParamListener (this, id); }
    juce::ZrHubSubscriptions& subscriptions;
};

TEST_F (HubSubscriptions, KeepNoEntryForARegistrationEndedDuringItsDelivery)
{
    const auto before = hub().getNumListenerEntries();
    juce::ZrHubSubscriptions subscriptions { hub() };
    LeavingOnFirstDelivery listener { subscriptions };

    subscriptions.addNonAutomatableParamListener (&listener, auditingOption, ZrParamsManager::notifyOnRegistration);

    // Registering delivered first and the removal ran during that delivery, so the list kept no
    // entry for it and the hub count is back at the baseline.
    EXPECT_TRUE (subscriptions.isEmpty());
    EXPECT_EQ (hub().getNumListenerEntries(), before);
}
} // namespace
