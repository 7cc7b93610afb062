#pragma once

namespace juce
{
// The grid of 32 snapshot buttons, two rows of 16, drawn as red two-digit
// segment displays. A click on a button turns it on (one radio group) and
// reports its 0-based index, also when it was on already.
class ZrSnapshots : public Zr_ComponentWithHint<Component>
{
public:
    // One numbered button, 1 to 32. Only its toggle state changes its look.
    class SnapshotNumber : public Button
    {
    public:
        explicit SnapshotNumber (int number);

        // Where the digits go, in the button's own coordinates; the bar sets
        // it before it calls resized().
        void setNumberArea (Rectangle<float> area) { numberArea = area; }
        Rectangle<float> getNumberArea() const noexcept { return numberArea; }

        void resized() override;
        void paintButton (Graphics& g, bool highlighted, bool down) override;

        int getNumber() const noexcept { return number; }

        // In segment units: every segment of both cells, and the lit ones.
        const Path& getBackgroundPath() const noexcept { return backgroundPath; }
        const Path& getLitPath() const noexcept { return litPath; }
        const AffineTransform& getDigitTransform() const noexcept { return digitTransform; }

        // The digits are this part of the number area's height.
        static constexpr float digitHeightRatio = 0.76666665f;

    private:
        // Draws the face for one toggle state at the context's pixel scale;
        // the inner shadow's blur makes this too slow to do on every paint.
        void drawFace (Graphics& g, bool on);
        const Image& getFace (bool on, float pixelScale);

        const int number;
        Path backgroundPath;
        Path litPath;
        AffineTransform digitTransform;
        Rectangle<float> numberArea;
        FigmaShadow innerShadow { Colours::black, 0, 2, 5, 0 };
        const Colour offColour { 0xff111111 };
        const Colour onColour { 0xfff32426 };

        std::array<Image, 2> faces;
        float facesScale = 0.0f;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapshotNumber)
    };

    static constexpr int numButtons = 32;
    static constexpr int radioGroupId = 897132;

    ZrSnapshots();
    ~ZrSnapshots() override;

    void mouseEnter (const MouseEvent& e) override;
    void mouseExit (const MouseEvent& e) override;
    void paint (Graphics& g) override;
    void resized() override;

    // Gets the index of the button a click turned on.
    std::function<void (int)> onSnapshotSelected;

    SnapshotNumber& getButton (int index) noexcept { return *buttons[(size_t) index]; }

    const Colour backgroundColour { 0xff1d1c1c };

private:
    bool isPointerOverBar();

    std::array<std::unique_ptr<SnapshotNumber>, numButtons> buttons;
    bool hovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrSnapshots)
};

// The panel that holds the grid and slides it down into view and back up.
// An opening waits a moment first (the window grows meanwhile); a closing
// waits after the slide, before the window shrinks.
class ZrSnapshotsAnimated : public Component,
                            public ChangeListener,
                            public Timer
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

    void paint (Graphics& g) override;
    void resized() override;
    void changeListenerCallback (ChangeBroadcaster* source) override;
    void timerCallback() override;

    // Opens or closes the panel, sliding when animate is true. Without a
    // slide it also cancels any slide or wait that is running, so the bar
    // ends where this call puts it.
    void setShouldBeOpened (bool shouldBeOpen, bool animate);
    int getState() const noexcept { return state; }

    // Runs on every change made without a slide, when an opening starts
    // from rest and when a closing ends.
    std::function<void()> onStateChanged;

    ZrSnapshots& getSnapshots() noexcept { return snapshots; }

    // The length of the slide started last, in milliseconds.
    int getLastSlideMs() const noexcept { return lastSlideMs; }

    static constexpr int slideMs = 350;
    static constexpr int waitMs = 200;

private:
    void slideTo (int y, int ms, double startSpeed, double endSpeed);
    void finishClosing();
    void notifyStateChanged();
    ComponentAnimator& animator() const;

    ZrSnapshots snapshots;
    int state = open;
    bool reversing = false;
    // True from the start of one of our slides until its end is handled,
    // so that other components' animations do not move the bar.
    bool sliding = false;
    int lastSlideMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrSnapshotsAnimated)
};

} // namespace juce
