#pragma once

namespace juce
{
// A part's registrations at the parameter hub, made through this list in the
// order the part needs them and all removed when the list goes (or on
// clear()), so no part keeps a removal list in step with its registrations
// by hand. Registering passes straight on to the hub, delivery included; a
// registration the hub already holds is recorded once, as the hub keeps it
// once. Message thread only, like the hub.
class ZrHubSubscriptions
{
public:
    using ParamListener = ZrParamsManager::AutomatableParamListener;
    using SettingListener = ZrParamsManager::NonAutomatableParamListener;

    explicit ZrHubSubscriptions (ZrParamsManager& hubIn) : hub (hubIn) {}
    ~ZrHubSubscriptions() { clear(); }

    void addParamListener (ParamListener* listener, int id, ZrParamsManager::ListenerInitState init);
    void addNonAutomatableParamListener (SettingListener* listener, int id, ZrParamsManager::ListenerInitState init);

    // Ends one registration before the list goes; the hub drops it even when
    // it was not made through this list.
    void removeParamListener (ParamListener* listener, int id);
    void removeNonAutomatableParamListener (SettingListener* listener, int id);

    // Removes every recorded registration from the hub, in registration order.
    void clear();

    bool isEmpty() const noexcept { return entries.empty(); }
    int size() const noexcept { return (int) entries.size(); }

private:
    struct Entry
    {
        ParamListener* param;
        SettingListener* setting;
        int id;

        bool operator== (const Entry&) const = default;
    };

    void record (Entry entry);
    void forget (Entry entry);

    ZrParamsManager& hub;
    std::vector<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE (ZrHubSubscriptions)
};
} // namespace juce
