/*
 * Drives the blink through normalColour, which getStateColour shows. The timer flips blinkPhase
 * between the two stored colours. updateLook sets the phase from the connection state and starts
 * the timer only when disconnected with devices available.
 */
namespace juce
{
void MenuBarUsbButton::setColours (const MainMenuColours& colours)
{
    MenuBarShapeButton::setColours (colours);
    blinkColours = { colours.normal, colours.highlight };
    normalColour = blinkColours[blinkPhase ? 1 : 0];
    repaint();
}

void MenuBarUsbButton::timerCallback()
{
    blinkPhase = ! blinkPhase;
    normalColour = blinkColours[blinkPhase ? 1 : 0];
    repaint();
}

void MenuBarUsbButton::setConnected (bool isConnectedNow)
{
    if (connected == isConnectedNow)
        return;

    connected = isConnectedNow;
    updateLook();
}

void MenuBarUsbButton::setDevicesAvailable (bool areAvailable)
{
    if (devicesAvailable == areAvailable)
        return;

    devicesAvailable = areAvailable;
    updateLook();
}

void MenuBarUsbButton::updateLook()
{
    stopTimer();
    // A connected button sits on the highlight phase, so a later setColours keeps it highlighted.
    blinkPhase = connected;
    normalColour = blinkColours[connected ? 1 : 0];

    // Blinking always starts on the normal colour.
    if (! connected && devicesAvailable)
        startTimer (jmax (blinkPeriodMs, 1));

    repaint();
}
} // namespace juce
