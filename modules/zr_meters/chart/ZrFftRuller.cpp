/*
 * Draws the analyser's ruler: grid lines, scale labels and a cursor readout, each kept as a cached
 * filled path. Setters clamp their input through ZrAnalyserLimits and mark the paths dirty. Each
 * draw rebuilds a path only when its flag is set, then fills it. The scale flags are atomics
 * consumed with exchange. The cursor text uses a plain flag that both the cursor drawing and
 * getCursorAreas consume, so the reported areas always match the drawn text.
 */
namespace juce
{
// Only width and height are used. Both are clamped to at least one pixel, so a width of 0 becomes
// 1.
void ZrFftRuller::setChartRulerBounds (const int&, const int&, const int& width, const int& height)
{
    // At least a pixel each way, so the readout never divides by an empty chart.
    chartWidth = (float) jmax (1, width);
    chartHeight = (float) jmax (1, height);
    rangeChanged();
}

// The limits move the range rather than reject it. For example, (-10, -5) gives a low of -30 (the
// highest floor) and a high of max(-5, -30 + 30) = 0.
void ZrFftRuller::setLevelRange (float minimumDb, float maximumDb)
{
    const auto range = ZrAnalyserLimits::levelRange (minimumDb, maximumDb);
    minDecibels = range.low;
    maxDecibels = range.high;
    rangeChanged();
}

void ZrFftRuller::setFrequencyRange (float minimumHz, float maximumHz)
{
    // The limits keep at least an octave between the ends. For example, (50000, 60000) keeps 50000
    // and raises the high end to 100000.
    const auto range = ZrAnalyserLimits::frequencyRange (minimumHz, maximumHz);
    minFrequency = range.low;
    maxFrequency = range.high;
    rangeChanged();
}

// The cursor readout converts its position through the scale, so a range change must redo it too.
void ZrFftRuller::rangeChanged() noexcept
{
    markScaleDirty();
    cursorTextDirty = true;
}

void ZrFftRuller::markScaleDirty() noexcept
{
    textDirty.store (true);
    linesDirty.store (true);
    specialDirty.store (true);
}

void ZrFftRuller::setCursorPosition (float newX, float newY)
{
    // The position comes from a setting; a broken one keeps the last readout.
    if (! std::isfinite (newX) || ! std::isfinite (newY))
        return;

    // Clamping to the chart keeps the readout inside the scale's range.
    cursorX = jlimit (0.0f, chartWidth, newX);
    cursorY = jlimit (0.0f, chartHeight, newY);
    cursorTextDirty = true;
}

ZrFftRullerScale ZrFftRuller::getScale() const noexcept
{
    return { minDecibels, maxDecibels, minFrequency, maxFrequency, chartWidth, chartHeight };
}

//==============================================================================
void ZrFftRuller::fillIfVisible (Graphics& g, const Path& path, Colour colour)
{
    g.setColour (colour);

    // The colour is set even when nothing is filled.
    if (! g.getClipBounds().isEmpty() && ! path.isEmpty())
        g.fillPath (path);
}

void ZrFftRuller::drawPart (Graphics& g, std::atomic<bool>& dirty, void (ZrFftRuller::*update) (Path&), Path& path, Colour colour)
{
    // The flag is cleared before the rebuild. A change marked while the path is being rebuilt
    // therefore stays set and causes one more rebuild on the next draw.
    if (dirty.exchange (false))
        (this->*update) (path);

    fillIfVisible (g, path, colour);
}

void ZrFftRuller::drawRullerOnlyLines (Graphics& g)
{
    drawPart (g, linesDirty, &ZrFftRuller::updateLinesPath, linesPath, linesColour);
}

bool ZrFftRuller::prepareLines()
{
    // This rebuilds the lines ahead of drawing and consumes the flag, so the following
    // drawRullerOnlyLines only fills. The result tells the caller whether anything changed.
    if (! linesDirty.exchange (false))
        return false;

    updateLinesPath (linesPath);
    return true;
}

void ZrFftRuller::drawRullerOnlyText (Graphics& g)
{
    drawPart (g, textDirty, &ZrFftRuller::updateTextPath, textPath, textColour);
}

void ZrFftRuller::drawRullerOnlySpecial (Graphics& g)
{
    drawPart (g, specialDirty, &ZrFftRuller::updateSpecialPath, specialPath, specialColour);
}

Rectangle<float> ZrFftRuller::cursorFrequencyAreaNow() const noexcept
{
    // The frequency readout follows the cursor only horizontally, and the level readout (below)
    // only vertically.
    return cursorFrequencyArea.translated (cursorX + cursorFrequencyOffset.x, cursorFrequencyOffset.y);
}

Rectangle<float> ZrFftRuller::cursorLevelAreaNow() const noexcept
{
    return cursorLevelArea.translated (cursorLevelOffset.x, cursorY + cursorLevelOffset.y);
}

void ZrFftRuller::updateCursorTextIfDirty()
{
    if (! std::exchange (cursorTextDirty, false))
        return;

    updateCoursorTextPath (cursorTextPath);
    // The areas are taken from the same labels as the path, in the same step, so they never
    // disagree.
    cursorAreas = labelAreas (getCursorLabels());
}

void ZrFftRuller::drawRullerOnlyCursor (Graphics& g)
{
    if (! cursorVisible)
        return;

    updateCursorTextIfDirty();

    if (cursorFrequencyImage.isValid())
        g.drawImage (cursorFrequencyImage, cursorFrequencyAreaNow());

    if (cursorLevelImage.isValid())
        g.drawImage (cursorLevelImage, cursorLevelAreaNow());

    fillIfVisible (g, cursorTextPath, cursorTextColour);
}

RectangleList<int> ZrFftRuller::getCursorAreas()
{
    if (! cursorVisible)
        return {};

    updateCursorTextIfDirty();
    return cursorAreas;
}

RectangleList<int> ZrFftRuller::labelAreas (const std::vector<Label>& labels) const
{
    RectangleList<int> areas;
    // This order matches getCursorLabels (level first, frequency second), so index i pairs each
    // label with its shadow image. Any further label gets no shadow.
    const Image* const images[] { &cursorLevelImage, &cursorFrequencyImage };

    for (size_t i = 0; i < labels.size(); ++i)
    {
        Path text;
        addLabelToPath (text, cursorFont, labels[i]);
        auto area = text.getBounds();

        // Each label's shadow is drawn over its label's area.
        if (i < std::size (images) && images[i]->isValid())
            area = area.getUnion (labels[i].area);

        // Edges between pixels are smoothed into the pixel beside them.
        if (! area.isEmpty())
            areas.add (area.getSmallestIntegerContainer().expanded (1));
    }

    return areas;
}

//==============================================================================
void ZrFftRuller::updateLinesPath (Path& path)
{
    path.clear();
    const auto scale = getScale();

    for (auto v : scale.gridLevels())
        path.addRectangle (0.0f, scale.levelToY (v) - lineThickness / 2.0f, chartWidth, lineThickness);

    for (auto f : scale.gridFrequencies())
        path.addRectangle (scale.frequencyToX (f.hz) - lineThickness / 2.0f, 0.0f, lineThickness, chartHeight);
}

std::vector<ZrFftRuller::Label> ZrFftRuller::getScaleLabels() const
{
    const auto scale = getScale();
    std::vector<Label> labels;

    // The top label marks maxDecibels. It is shifted down half a label height and justified
    // top-right, unlike the grid labels, which are centred on their level's y.
    labels.push_back ({ ZrFftRullerScale::levelLabel (maxDecibels),
                        levelLabelArea.translated (0.0f, levelLabelArea.getHeight() / 2.0f),
                        Justification::topRight });

    for (auto v : scale.gridLevels())
        labels.push_back ({ ZrFftRullerScale::levelLabel (v),
                            levelLabelArea.translated (0.0f, scale.levelToY (v)),
                            Justification::centredRight });

    // Every grid frequency gets a line, but only the 1, 2 and 5 multiples get a label.
    for (auto f : scale.gridFrequencies())
        if (f.multiple == 1 || f.multiple == 2 || f.multiple == 5)
            labels.push_back ({ ZrFftRullerScale::frequencyLabel (f.hz),
                                frequencyLabelArea.translated (scale.frequencyToX (f.hz), 0.0f),
                                Justification::centred });

    return labels;
}

std::vector<ZrFftRuller::Label> ZrFftRuller::getCursorLabels() const
{
    const auto scale = getScale();

    return { { ZrFftRullerScale::cursorLevelText (scale.yToLevel (cursorY)), cursorLevelAreaNow(), Justification::centredRight },
             { ZrFftRullerScale::cursorFrequencyText (scale.xToFrequency (cursorX)), cursorFrequencyAreaNow(),
               Justification::centred } };
}

void ZrFftRuller::updateTextPath (Path& path)
{
    path.clear();

    for (const auto& label : getScaleLabels())
        addLabelToPath (path, labelFont, label);
}

void ZrFftRuller::updateCoursorTextPath (Path& path)
{
    path.clear();

    for (const auto& label : getCursorLabels())
        addLabelToPath (path, cursorFont, label);
}

void ZrFftRuller::addLabelToPath (Path& path, const Font& font, const Label& label)
{
    zr_path_helpers::addTextToPath (path, font, label.text, label.area, label.justification, 1, 0.0f, false);
}

// There is no special path to build. Its flag is still consumed, and fillIfVisible skips the path
// while it is empty.
void ZrFftRuller::updateSpecialPath (Path&) {}
} // namespace juce
