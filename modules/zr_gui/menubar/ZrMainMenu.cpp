/*
 * Builds the owned buttons in ButtonIndex order plus the four snapshot members. It wires their
 * clicks to the virtual hooks and callbacks, and takes colours from the look at construction and
 * on each look change. Layout depends only on bar size: the menu button sits at the left, a
 * centred run holds undo, redo, the snapshot selector and the edit buttons, and the USB button
 * sits near the right edge.
 */
namespace juce
{
ZrMainMenu::ZrMainMenu() : ZrMainMenu (Font()) {}

ZrMainMenu::ZrMainMenu (const Font& textFont)
    : snapshotLabel (textFont),
      snapshotNumberLabel (textFont)
{
    const auto addShapeButton = [this] (MenuBarShapeButton* button, const Path& shape) {
        button->setShape (shape);
        buttons.add (button);
    };

    const auto addTextButton = [this, &textFont] (const char* text) {
        auto* button = new MenuBarTextButton (textFont);
        button->setButtonText (text);
        buttons.add (button);
    };

    // These adds must follow ButtonIndex, since getButton indexes buttons unchecked.
    addShapeButton (new MenuBarShapeButton(), MenuBarShapes::menu());
    addShapeButton (new MenuBarShapeButton(), MenuBarShapes::undoArrow());
    addShapeButton (new MenuBarShapeButton(), MenuBarShapes::redoArrow());
    addTextButton ("Copy");
    addTextButton ("Paste");
    addTextButton ("Reset");
    addShapeButton (new MenuBarUsbButton(), MenuBarShapes::usb());

    snapshotLabel.setButtonText ("Snapshot:");
    previousSnapshotButton.setShape (MenuBarShapes::arrowLeft());
    nextSnapshotButton.setShape (MenuBarShapes::arrowRight());

    for (auto* button : buttons)
        addAndMakeVisible (button);

    for (Component* c : { (Component*) &snapshotLabel, (Component*) &previousSnapshotButton,
                          (Component*) &nextSnapshotButton, (Component*) &snapshotNumberLabel })
        addAndMakeVisible (c);

    getButton (menuButton).onClick = [this] { openMenu(); };
    getButton (usbButton).onClick = [this] { openDeviceSelector(); };
    snapshotLabel.onClick = [this] {
        if (onSnapshotLabelClick)
            onSnapshotLabelClick();
    };
    previousSnapshotButton.onClick = [this] { stepSnapshot (-1); };
    nextSnapshotButton.onClick = [this] { stepSnapshot (1); };

    // Sets the colours once now; the qualified call runs this class's version.
    ZrMainMenu::lookAndFeelChanged();
}

ZrMainMenu::~ZrMainMenu() = default;

void ZrMainMenu::stepSnapshot (int delta)
{
    // The index is reported even when clamping leaves it unchanged; for example, "previous" at 0
    // still calls onSnapshotChange (0). The label shows index + 1.
    snapshotIndex = jlimit (0, 31, snapshotIndex + delta);
    snapshotNumberLabel.setButtonText (String (snapshotIndex + 1));

    if (onSnapshotChange)
        onSnapshotChange (snapshotIndex);
}

void ZrMainMenu::setSnapshotIndex (int index)
{
    snapshotIndex = jlimit (0, 31, index);
    snapshotNumberLabel.setButtonText (String (snapshotIndex + 1));
}

void ZrMainMenu::lookAndFeelChanged()
{
    const auto colours = ZrLookAndFeel::coloursFor (*this);
    backgroundTop = colours.backgroundTop;
    backgroundBottom = colours.backgroundBottom;

    for (auto* button : buttons)
        button->setColours (colours);

    // The qualified call copies only the three base colours into these members.
    for (MenuBarButton* b : { (MenuBarButton*) &snapshotLabel, (MenuBarButton*) &previousSnapshotButton,
                              (MenuBarButton*) &snapshotNumberLabel, (MenuBarButton*) &nextSnapshotButton })
        b->MenuBarButton::setColours (colours);

    repaint();
}

void ZrMainMenu::paint (Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setGradientFill (ColourGradient (backgroundTop, 0.0f, 0.0f, backgroundBottom, 0.0f, h, false));
    g.fillAll();
    g.setColour (Colour (0xFF000000));
    g.drawLine (0.0f, h, w, h, 1.0f);
}

void ZrMainMenu::resized()
{
    const auto W = getWidth(), H = getHeight();
    const auto fH = (float) H;
    // With H 50, gap is 40 and the font height is 30, and the margin of 20 is added to each text
    // width as padding.
    const auto gap = roundToInt (0.8f * fH);
    const auto fontHeight = 0.6f * fH;
    const auto margin = H - roundToInt (0.6f * fH);
    const auto widthOf = [fontHeight, margin] (MenuBarButton& b) { return b.getContentWidthForHeight (fontHeight) + margin; };

    auto& menu = getButton (menuButton);
    menu.setBounds (0, 0, H, H);
    menu.setContentHeight (0.7f * fH);

    const auto wLabel = widthOf (snapshotLabel);
    const auto wCopy = widthOf (getButton (copyButton));
    const auto wPaste = widthOf (getButton (pasteButton));
    const auto wReset = widthOf (getButton (resetButton));

    // Sums the centred run: undo and redo (2H), gap, label, the three H-wide selector parts, gap,
    // Copy and Paste, gap, Reset. At H 50 that is 370 plus the four text widths. x1 goes negative
    // when the bar is narrower.
    const auto group = 2 * H + gap + wLabel + 3 * H + gap + wCopy + wPaste + gap + wReset;
    const auto x1 = (W - group) / 2;

    // Returns the right edge, so each next call continues from it.
    const auto place = [H] (MenuBarButton& b, int x, int w, float contentHeight) {
        b.setBounds (x, 0, w, H);
        b.setContentHeight (contentHeight);
        return x + w;
    };

    place (getButton (undoButton), x1, H, 0.75f * fH);
    place (getButton (redoButton), x1 + H, H, 0.75f * fH);

    auto x = place (snapshotLabel, x1 + 2 * H + gap, wLabel, fontHeight);
    x = place (previousSnapshotButton, x, H, 0.4f * fH);
    x = place (snapshotNumberLabel, x, H, fontHeight);
    x = place (nextSnapshotButton, x, H, 0.4f * fH);

    x = place (getButton (copyButton), x + gap, wCopy, fontHeight);
    x = place (getButton (pasteButton), x, wPaste, fontHeight);
    place (getButton (resetButton), x + gap, wReset, fontHeight);

    // In double precision 1.2 H is exact at whole heights, so the button
    // lands on a whole unit (2604 in a 2664 x 50 bar).
    place (getButton (usbButton), (int) ((double) W - 1.2 * (double) H), H, fH);

    repaint();
}
} // namespace juce
