#pragma once

namespace juce
{
// An ordered list of non-owned listeners that can be changed while it is being
// walked: a listener that adds or removes itself (or others) during a callback
// is neither skipped nor called twice, and nested walks stay consistent.
template <typename ListenerType>
class ZrListenerArray
{
public:
    ZrListenerArray() = default;
    ZrListenerArray (const ZrListenerArray&) = delete;
    ZrListenerArray& operator= (const ZrListenerArray&) = delete;

    // Appends the listener unless it is already in the list; returns true when added.
    bool add (ListenerType* listener)
    {
        if (listener == nullptr || listeners.contains (listener))
            return false;

        listeners.add (listener);
        return true;
    }

    void remove (ListenerType* listener)
    {
        for (int i = listeners.size(); --i >= 0;)
        {
            if (listeners.getUnchecked (i) != listener)
                continue;

            listeners.remove (i);

            for (auto* walk = activeWalks; walk != nullptr; walk = walk->previous)
                if (i < walk->next)
                    --walk->next;
        }
    }

    bool contains (ListenerType* listener) const { return listeners.contains (listener); }
    int size() const noexcept { return listeners.size(); }
    ListenerType* operator[] (int index) const { return listeners[index]; }

    // Calls the function on every listener in registration order. The length
    // is read anew after every call.
    template <typename Callback>
    void call (Callback&& callback)
    {
        Walk walk { activeWalks, 0 };
        activeWalks = &walk;

        while (walk.next < listeners.size())
        {
            auto* listener = listeners.getUnchecked (walk.next++);
            callback (*listener);
        }

        activeWalks = walk.previous;
    }

private:
    struct Walk
    {
        Walk* previous;
        int next;
    };

    Array<ListenerType*> listeners;
    Walk* activeWalks = nullptr;
};
} // namespace juce
