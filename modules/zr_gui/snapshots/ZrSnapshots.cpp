/*
 * Draws and animates the snapshot bar. Each SnapshotNumber builds its two-cell digit paths once in
 * segment units, and resized maps them into the number area the bar assigns. Each toggle state is
 * painted once into an image at the device pixel scale and reused until the size or scale changes.
 * ZrSnapshots lays the 32 buttons out on a 97 by 9 unit grid and reports clicks by index.
 * ZrSnapshotsAnimated drives a four-state machine with a Timer for the waits and the desktop
 * ComponentAnimator for the slides, whose change messages end or reverse each slide.
 */
namespace juce
{
ZrSnapshots::SnapshotNumber::SnapshotNumber (int numberIn)
    : Button ("SnapButton_" + String (numberIn)),
      number (numberIn)
{
    setClickingTogglesState (true);

    for (int k = 0; k < SnapshotSegments::numSegments; ++k)
        backgroundPath.addPath (SnapshotSegments::segment (k));

    // The two cells touch: the second starts where the first ends.
    const auto cellWidth = backgroundPath.getBounds().getWidth();
    const auto secondCell = AffineTransform::translation (cellWidth, 0.0f);

    for (int k = 0; k < SnapshotSegments::numSegments; ++k)
        backgroundPath.addPath (SnapshotSegments::segment (k), secondCell);

    // A leading 0 is lit too: snapshot 1 reads "01".
    for (auto k : SnapshotSegments::litSegmentsOf ((number / 10) % 10))
        litPath.addPath (SnapshotSegments::segment (k));

    for (auto k : SnapshotSegments::litSegmentsOf (number % 10))
        litPath.addPath (SnapshotSegments::segment (k), secondCell);
}

void ZrSnapshots::SnapshotNumber::resized()
{
    const auto bounds = backgroundPath.getBounds();

    if (bounds.getHeight() > 0.0f)
    {
        // Scales the digits to digitHeightRatio of the area's height, then translates the scaled
        // bounds' centre onto the area's centre. For example, a 30-pixel-high area gives digits 23
        // pixels high. A zero-height path keeps the previous transform.
        const auto scale = digitHeightRatio * numberArea.getHeight() / bounds.getHeight();
        const auto scaled = bounds.transformedBy (AffineTransform::scale (scale));
        digitTransform = AffineTransform::scale (scale).translated (numberArea.getCentre() - scaled.getCentre());
    }

    // Drops both cached faces so the next paint redraws them at the new size.
    faces = {};
}

void ZrSnapshots::SnapshotNumber::drawFace (Graphics& g, bool on)
{
    innerShadow.radius = (int) (numberArea.getWidth() / 10.0f);
    innerShadow.offsetY = (int) (numberArea.getHeight() * 0.066666666f);

    Path cell;
    cell.addRoundedRectangle (numberArea, numberArea.getWidth() / 10.0f);

    g.setColour (offColour);
    g.fillPath (cell);

    // Every segment is first filled as a faint trace, 95% of the way toward the off colour. The
    // lit segments then go over it: full colour when on, dimmed to brightness 0.4 when off.
    g.setColour (onColour.interpolatedWith (offColour, 0.95f));
    g.fillPath (backgroundPath, digitTransform);

    g.setColour (on ? onColour : onColour.withBrightness (0.4f));
    g.fillPath (litPath, digitTransform);

    // The inner shadow is drawn last, so it also darkens the digits near the cell's edges.
    innerShadow.drawInnerShadowForPath (g, cell);
}

const Image& ZrSnapshots::SnapshotNumber::getFace (bool on, float pixelScale)
{
    // Slot 1 holds the on face and slot 0 the off face. The reference stays valid through the
    // reset below because assigning to the array keeps its storage.
    auto& face = faces[on ? 1 : 0];
    const auto width = roundToInt ((float) getWidth() * pixelScale);
    const auto height = roundToInt ((float) getHeight() * pixelScale);

    if (pixelScale != facesScale)
    {
        faces = {};
        facesScale = pixelScale;
    }

    // A button of zero width or height gets no image. The invalid face returned in that case is
    // skipped by paintButton.
    if (! face.isValid() && width > 0 && height > 0)
    {
        face = Image (Image::ARGB, width, height, true);
        Graphics fg (face);
        fg.addTransform (AffineTransform::scale (pixelScale));
        drawFace (fg, on);
    }

    return face;
}

void ZrSnapshots::SnapshotNumber::paintButton (Graphics& g, bool, bool)
{
    // The face holds physical pixels: at scale 2, a 40 by 30 button has an 80 by 60 image. Drawing
    // it at 1 / pixelScale maps one image pixel to one device pixel.
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& face = getFace (getToggleState(), pixelScale);

    if (face.isValid())
        g.drawImageTransformed (face, AffineTransform::scale (1.0f / pixelScale));
}

//==============================================================================
ZrSnapshots::ZrSnapshots()
{
    for (int k = 0; k < numButtons; ++k)
    {
        auto& button = buttons[(size_t) k];
        // Buttons show 1 to 32, while onSnapshotSelected receives the 0-based k.
        button = std::make_unique<SnapshotNumber> (k + 1);
        button->setRadioGroupId (radioGroupId);
        addAndMakeVisible (*button);

        button->onClick = [this, safeButton = Component::SafePointer<SnapshotNumber> (button.get()), k] {
            // The SafePointer skips a button that has been deleted. The toggle-state check reports
            // only a click that left the button on.
            if (onSnapshotSelected != nullptr && safeButton != nullptr && safeButton->getToggleState())
                onSnapshotSelected (k);
        };
    }
}

ZrSnapshots::~ZrSnapshots() = default;

bool ZrSnapshots::isPointerOverBar()
{
    return isMouseOver (true);
}

void ZrSnapshots::mouseEnter (const MouseEvent&)
{
    // isMouseOver (true) counts the child buttons, and the hovered flag makes hintHover run once
    // per entry and once per exit.
    if (! hovered && isPointerOverBar())
    {
        hovered = true;
        hintHover (true);
    }
}

void ZrSnapshots::mouseExit (const MouseEvent&)
{
    if (hovered && ! isPointerOverBar())
    {
        hovered = false;
        hintHover (false);
    }
}

void ZrSnapshots::paint (Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ZrSnapshots::resized()
{
    constexpr int columns = numButtons / 2;
    const auto w = (float) getWidth(), h = (float) getHeight();

    if (w <= 0.0f || h <= 0.0f)
        return;

    // The grid is 97 units wide and 9 units high, so the unit is set by whichever side limits the
    // fit. At 970 by 90 the ratio equals 9/97 and the unit is 10.
    const auto unit = (h / w >= 9.0f / 97.0f) ? w / 97.0f : h / 9.0f;
    const auto marginX = (w - 95.0f * unit) / 2.0f, marginY = (h - 7.0f * unit) / 2.0f;
    const auto bw = (int) (6.0f * unit), bh = (int) (4.0f * unit);
    // Buttons of 6 by 4 units in 16 columns and 2 rows are centred in whole pixels. With a unit of
    // 10: bw = 60, bh = 40, x0 = 5 and y0 = 5.
    const auto x0 = (getWidth() - columns * bw) / 2, y0 = (getHeight() - 2 * bh) / 2;

    for (int k = 0; k < numButtons; ++k)
    {
        const auto row = k / columns, column = k % columns;
        auto& button = getButton (k);
        const auto x = x0 + column * bw, y = y0 + row * bh;

        button.setBounds (x, y, bw, bh);
        // The digit areas sit on a 95 by 7 unit grid (16 cells of 5 units with 1-unit gaps) in bar
        // coordinates, converted to button coordinates by subtracting the button's position. With
        // a unit of 10, column 0 gets a 50-pixel-wide area 5 pixels into its 60-pixel button.
        button.setNumberArea ({ marginX + (float) column * 6.0f * unit - (float) x,
                                marginY + (float) row * 4.0f * unit - (float) y,
                                5.0f * unit, 3.0f * unit });
        // setBounds already ran resized before the new area was set, so resized runs again here to
        // fit the digits to that area.
        button.resized();
    }

    repaint();
}

//==============================================================================
ZrSnapshotsAnimated::ZrSnapshotsAnimated()
{
    addAndMakeVisible (snapshots);
    // The desktop animator broadcasts for every component it moves, which is why
    // changeListenerCallback filters on the sliding flag.
    animator().addChangeListener (this);
}

ZrSnapshotsAnimated::~ZrSnapshotsAnimated()
{
    animator().removeChangeListener (this);
    animator().cancelAnimation (&snapshots, false);
}

ComponentAnimator& ZrSnapshotsAnimated::animator() const
{
    return Desktop::getInstance().getAnimator();
}

void ZrSnapshotsAnimated::paint (Graphics& g)
{
    g.fillAll (snapshots.backgroundColour);
}

void ZrSnapshotsAnimated::resized()
{
    // During opening or closing the animator owns the bar's position, so resized leaves it alone.
    if (state == open)
        snapshots.setBounds (0, 0, getWidth(), getHeight());
    else if (state == closed)
        snapshots.setBounds (0, -getHeight(), getWidth(), getHeight());
}

void ZrSnapshotsAnimated::notifyStateChanged()
{
    if (onStateChanged != nullptr)
        onStateChanged();
}

void ZrSnapshotsAnimated::slideTo (int y, int ms, double startSpeed, double endSpeed)
{
    sliding = true;
    lastSlideMs = ms;
    animator().animateComponent (&snapshots, snapshots.getBounds().withY (y), 1.0f, ms, false, startSpeed, endSpeed);
}

void ZrSnapshotsAnimated::finishClosing()
{
    snapshots.setVisible (false);
    state = closed;
    notifyStateChanged();
    // Parks the bar one panel height above the top, where the next opening slide starts.
    snapshots.setBounds (0, -getHeight(), getWidth(), getHeight());
}

void ZrSnapshotsAnimated::setShouldBeOpened (bool shouldBeOpen, bool animate)
{
    if (! animate)
    {
        // A request from elsewhere (a restored state, a preset) wins over a
        // slide in progress: otherwise the slide would end against it.
        stopTimer();
        reversing = false;
        sliding = false;
        animator().cancelAnimation (&snapshots, false);

        const auto barH = snapshots.getHeight();
        snapshots.setBounds (0, shouldBeOpen ? 0 : -barH, snapshots.getWidth(), barH);
        snapshots.setVisible (shouldBeOpen);
        state = shouldBeOpen ? open : closed;
        notifyStateChanged();
        return;
    }

    // A running timer means a wait: before an opening slide, or after a closing slide when the bar
    // is already up. Either wait can be turned around or cut short without any slide.
    if (isTimerRunning())
    {
        stopTimer();

        if (state == closing && shouldBeOpen)
        {
            state = opening;
            snapshots.setVisible (true);
            startTimer (waitMs);
        }
        else if ((state == closing || state == opening) && ! shouldBeOpen)
        {
            // The bar is already at the top in both waiting states, so a close completes at once.
            finishClosing();
        }
        else if (state == opening && shouldBeOpen)
        {
            startTimer (waitMs);
        }

        return;
    }

    if (animator().isAnimating (&snapshots))
    {
        // A request in the direction already sliding changes nothing. The opposite request stops
        // the bar where it is, and changeListenerCallback starts the return trip on the animator's
        // next change message.
        if ((state == opening && shouldBeOpen) || (state == closing && ! shouldBeOpen))
            return;

        reversing = true;
        animator().cancelAnimation (&snapshots, false);
        return;
    }

    if (shouldBeOpen)
    {
        if (state == open)
            return;

        state = opening;
        snapshots.setVisible (true);
        notifyStateChanged();
        startTimer (waitMs);
    }
    else
    {
        if (state == closed)
            return;

        state = closing;
        // A closing slides at once, and the wait comes afterwards in changeListenerCallback.
        slideTo (-snapshots.getHeight(), slideMs, 2.0, 1.0);
    }
}

void ZrSnapshotsAnimated::timerCallback()
{
    stopTimer();

    if (state == opening)
        slideTo (0, slideMs, 10.0, 0.0);
    else if (state == closing)
        finishClosing();
}

void ZrSnapshotsAnimated::changeListenerCallback (ChangeBroadcaster* source)
{
    if (reversing)
    {
        reversing = false;

        // A reversal takes the time its remaining way takes at full speed.
        const auto panelH = (float) getHeight();
        // The bar's y runs from -H (hidden) to 0 (shown), so shownPart runs from 0 to 1. With H =
        // 100 and y = -40, shownPart is 0.6: reopening covers the remaining 40% in 140 ms, and
        // closing covers the 60% in 210 ms.
        const auto shownPart = panelH > 0.0f ? 1.0f + (float) snapshots.getY() / panelH : 1.0f;

        if (state == closing)
        {
            state = opening;
            slideTo (0, roundToInt ((1.0f - shownPart) * (float) slideMs), 2.0, 0.0);
        }
        else if (state == opening)
        {
            state = closing;
            slideTo (-snapshots.getHeight(), roundToInt (shownPart * (float) slideMs), 2.0, 0.0);
        }

        return;
    }

    // Ignores other broadcasters, other components' animations (sliding is false when no slide of
    // ours runs), and messages that arrive while our slide is still moving.
    if (source != &animator() || ! sliding || animator().isAnimating (&snapshots))
        return;

    sliding = false;

    if (state == opening)
    {
        // The bar is snapped to the full panel in case the last frame stopped short or the panel
        // was resized during the slide.
        snapshots.setBounds (0, 0, getWidth(), getHeight());
        state = open;
    }
    else if (state == closing)
    {
        // A closing ends after a wait of half of waitMs (100 ms), when timerCallback calls
        // finishClosing.
        startTimer (waitMs / 2);
    }
}
} // namespace juce
