#pragma once

namespace juce
{

// The grid of 32 snapshot buttons, two rows of 16. A click on a button turns
// it on (one radio group) and reports its 0-based index.
class ZrSnapshots : public Zr_ComponentWithHint<Component>
{
public:
    // One numbered button, 1 to 32.
    class SnapshotNumber : public Button
    {
    public:
        explicit SnapshotNumber (int number);
        void paintButton (Graphics& g, bool highlighted, bool down) override;

        int getNumber() const noexcept { return number; }

    private:
        const int number;
    };

    static constexpr int numButtons = 32;

    ZrSnapshots();
    ~ZrSnapshots() override;

    void resized() override;

    // Gets the index of the button a click turned on.
    std::function<void (int)> onSnapshotSelected;

    SnapshotNumber& getButton (int index) noexcept { return *buttons[(size_t) index]; }

private:
    std::array<std::unique_ptr<SnapshotNumber>, numButtons> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrSnapshots)
};

// The panel that holds the grid and slides it down into view and back up.
class ZrSnapshotsAnimated : public Component
{
public:
    enum State
    {
        open = 0,
        closed = 1,
        opening = 2,
        closing = 3
    };

    ZrSnapshotsAnimated();
    ~ZrSnapshotsAnimated() override;

    void resized() override;

    // Opens or closes the panel, sliding when animate is true. The state
    // callback runs on every change made without a slide, when an opening
    // slide starts and when a closing slide ends.
    void setShouldBeOpened (bool shouldBeOpen, bool animate);
    int getState() const noexcept { return state; }

    std::function<void()> onStateChanged;

    ZrSnapshots& getSnapshots() noexcept { return snapshots; }

private:
    ZrSnapshots snapshots;
    int state = open;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrSnapshotsAnimated)
};

} // namespace juce
