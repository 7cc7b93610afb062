#pragma once

namespace juce
{
// The USB button: steady normal colour with no unit around, blinking
// between normal and highlight while a unit is there to connect to, steady
// highlight once connected.
class MenuBarUsbButton : public MenuBarShapeButton,
                         private Timer
{
public:
    MenuBarUsbButton() = default;
    ~MenuBarUsbButton() override { stopTimer(); }

    void setColours (const MainMenuColours& colours) override;

    // Each re-evaluates the look only when its value changes, so repeating
    // a value never restarts the blinking.
    void setConnected (bool isConnected);
    void setDevicesAvailable (bool areAvailable);

    bool isConnected() const noexcept { return connected; }
    bool areDevicesAvailable() const noexcept { return devicesAvailable; }
    bool isBlinking() const noexcept { return isTimerRunning(); }
    bool getBlinkPhase() const noexcept { return blinkPhase; }

    const int blinkPeriodMs = 500;

    // One blink step, as the timer makes it.
    void timerCallback() override;

private:
    void updateLook();

    bool connected = false;
    bool devicesAvailable = false;
    std::array<Colour, 2> blinkColours { Colour (0x00000000), Colour (0x00000000) };
    bool blinkPhase = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuBarUsbButton)
};
} // namespace juce
