#pragma once

#include <TesselModules.h>

#include <utility>

// The change gesture a control keeps open while it is held. Begun and ended
// at most once each, so a control that goes while held (with its window) can
// end it without ending one it never began.
class HeldGesture
{
public:
    HeldGesture (juce::ZrParamsManager& hubIn, juce::ZrParamsManager::AutomatableParamListener* sourceIn, int idIn)
        : hub (hubIn), source (sourceIn), id (idIn)
    {
    }

    void begin()
    {
        if (! std::exchange (open, true))
            hub.beginParamGesture (source, id);
    }

    void end()
    {
        if (std::exchange (open, false))
            hub.endParamGesture (source, id);
    }

    bool isOpen() const noexcept { return open; }

    // Makes a change inside the held gesture or, with none held (a click
    // from the keyboard or an accessibility action), inside a whole gesture
    // of its own.
    template <typename Change>
    void change (Change&& makeChange)
    {
        const auto ownGesture = ! open;
        begin();
        makeChange();

        if (ownGesture)
            end();
    }

private:
    juce::ZrParamsManager& hub;
    juce::ZrParamsManager::AutomatableParamListener* const source;
    const int id;
    bool open = false;
};
