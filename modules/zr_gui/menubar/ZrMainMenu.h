#pragma once

namespace juce
{
// The reusable top bar: gradient background, menu button, undo, redo, the
// snapshot selector ("Snapshot:", arrows, number), "Copy", "Paste",
// "Reset" and the USB button. A subclass adds its own buttons, fills the
// three hooks and gives undo to "Reset" their clicks.
class ZrMainMenu : public Component
{
public:
    enum ButtonIndex
    {
        menuButton = 0,
        undoButton,
        redoButton,
        copyButton,
        pasteButton,
        resetButton,
        usbButton,
        numButtons
    };

    // The text buttons use textFont's typeface, shared among them.
    ZrMainMenu();
    explicit ZrMainMenu (const Font& textFont);
    ~ZrMainMenu() override;

    void lookAndFeelChanged() override;
    void paint (Graphics& g) override;
    void resized() override;

    // Run by the menu button, when a menu closes, and by the USB button.
    virtual void openMenu() {}
    virtual void menuClosed (int /*itemId*/) {}
    virtual void openDeviceSelector() {}

    // Shows a snapshot chosen elsewhere (clamped to 0..31) without calling
    // onSnapshotChange.
    void setSnapshotIndex (int index);
    int getSnapshotIndex() const noexcept { return snapshotIndex; }

    // After an arrow click, with the new 0-based index (also at the limits).
    std::function<void (int)> onSnapshotChange;
    std::function<void()> onSnapshotLabelClick;

    MenuBarButton& getButton (int index) { return *buttons.getUnchecked (index); }
    MenuBarUsbButton& getUsbButton() { return static_cast<MenuBarUsbButton&> (getButton (usbButton)); }

    Zr_ComponentWithHint<MenuBarTextButton> snapshotLabel;
    Zr_ComponentWithHint<MenuBarShapeButton> previousSnapshotButton;
    Zr_ComponentWithHint<MenuBarTextButton> snapshotNumberLabel;
    Zr_ComponentWithHint<MenuBarShapeButton> nextSnapshotButton;

protected:
    Colour backgroundTop { 0x00000000 };
    Colour backgroundBottom { 0x00000000 };
    OwnedArray<MenuBarButton> buttons;

private:
    void stepSnapshot (int delta);

    int snapshotIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrMainMenu)
};
} // namespace juce
