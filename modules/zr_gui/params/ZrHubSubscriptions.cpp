/*
 * Pairs each hub call with an entry in a vector. Adding records first and then registers; removing
 * forgets first and then unregisters. clear empties the vector before it unregisters, so a later
 * clear or the destructor finds nothing left to remove.
 */
namespace juce
{
// Recorded before the hub is called: a listener that ends the registration
// from inside its first delivery leaves no stale entry behind.
void ZrHubSubscriptions::addParamListener (ParamListener* listener, int id, ZrParamsManager::ListenerInitState init)
{
    record ({ listener, nullptr, id });
    hub.addParamListener (listener, id, init);
}

void ZrHubSubscriptions::addNonAutomatableParamListener (SettingListener* listener, int id, ZrParamsManager::ListenerInitState init)
{
    record ({ nullptr, listener, id });
    hub.addNonAutomatableParamListener (listener, id, init);
}

void ZrHubSubscriptions::removeParamListener (ParamListener* listener, int id)
{
    forget ({ listener, nullptr, id });
    hub.removeParamListener (listener, id);
}

void ZrHubSubscriptions::removeNonAutomatableParamListener (SettingListener* listener, int id)
{
    forget ({ nullptr, listener, id });
    hub.removeNonAutomatableParamListener (listener, id);
}

void ZrHubSubscriptions::clear()
{
    // The entries are moved out before any hub call, so the list is already empty while they run.
    for (const auto& entry : std::exchange (entries, {}))
    {
        if (entry.param != nullptr)
            hub.removeParamListener (entry.param, entry.id);
        else
            hub.removeNonAutomatableParamListener (entry.setting, entry.id);
    }
}

void ZrHubSubscriptions::record (Entry entry)
{
    // Duplicates are skipped to match the hub, so one forget or clear ends one hub registration.
    if (std::find (entries.begin(), entries.end(), entry) == entries.end())
        entries.push_back (entry);
}

void ZrHubSubscriptions::forget (Entry entry)
{
    entries.erase (std::remove (entries.begin(), entries.end(), entry), entries.end());
}
} // namespace juce
