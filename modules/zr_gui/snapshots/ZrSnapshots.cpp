namespace juce
{

ZrSnapshots::SnapshotNumber::SnapshotNumber (int numberIn)
    : Button ("SnapButton_" + String (numberIn)),
      number (numberIn)
{
    setClickingTogglesState (true);
}

void ZrSnapshots::SnapshotNumber::paintButton (Graphics& g, bool, bool)
{
    g.fillAll (getToggleState() ? Colour (0xfff32426) : Colour (0xff111111));
}

ZrSnapshots::ZrSnapshots()
{
    constexpr int radioGroup = 0x5a505;

    for (int k = 0; k < numButtons; ++k)
    {
        auto& button = buttons[(size_t) k];
        button = std::make_unique<SnapshotNumber> (k + 1);
        button->setRadioGroupId (radioGroup);
        button->onClick = [this, k] {
            if (getButton (k).getToggleState() && onSnapshotSelected != nullptr)
                onSnapshotSelected (k);
        };
        addAndMakeVisible (*button);
    }
}

ZrSnapshots::~ZrSnapshots() = default;

void ZrSnapshots::resized()
{
    const auto cellWidth = getWidth() / (numButtons / 2);
    const auto cellHeight = getHeight() / 2;

    for (int k = 0; k < numButtons; ++k)
        getButton (k).setBounds ((k % 16) * cellWidth, (k / 16) * cellHeight, cellWidth, cellHeight);
}

ZrSnapshotsAnimated::ZrSnapshotsAnimated()
{
    addAndMakeVisible (snapshots);
}

ZrSnapshotsAnimated::~ZrSnapshotsAnimated() = default;

void ZrSnapshotsAnimated::resized()
{
    snapshots.setBounds (0, state == closed ? -getHeight() : 0, getWidth(), getHeight());
}

void ZrSnapshotsAnimated::setShouldBeOpened (bool shouldBeOpen, bool)
{
    state = shouldBeOpen ? open : closed;
    resized();
    snapshots.setVisible (shouldBeOpen);

    if (onStateChanged != nullptr)
        onStateChanged();
}

} // namespace juce
