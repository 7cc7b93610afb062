namespace juce
{
namespace
{
// Paths close this far below the floor (as a multiple of the floor's y), so the
// fill never shows a bottom edge.
constexpr float closingDepth = 2.1f;

// Extra points left of the display, so that the curve enters the chart with a slope.
constexpr int leftPointSpacing = 10;

// Reserved path coordinates per display point (a line is three floats) plus the
// start, the closing lines and the close marker.
int pathCoordinatesFor (int64 pointCount) { return (int) (4 * pointCount + 8); }

int roundHalfEven (double value) { return (int) std::nearbyint (value); }

// The speed (0..1) sets how many display frames a fall takes, on a log
// scale: log10 (99 speed + 1) runs from 0 to 2, so a fall takes from
// 13 + 140 frames at speed 0 down to 13 frames at speed 1. The coefficient
// is per millisecond, for frames of a 60 Hz display.
constexpr float speedLogScale = 99.0f;
constexpr float fallFramesSpan = 140.0f;
constexpr float fastestFallFrames = 13.0f;
constexpr float msPerDisplayFrame = 16.666666f;

float fallCoefficientFor (float speed)
{
    return 1.0f / ((1.0f - 0.5f * std::log10 (speedLogScale * speed + 1.0f)) * fallFramesSpan + fastestFallFrames)
           / msPerDisplayFrame;
}

// The loudest (smallest y) of count values, four at a time.
float loudestOf (const float* values, int count) noexcept
{
    float m0 = values[0], m1 = m0, m2 = m0, m3 = m0;
    int i = 0;

    for (; i + 4 <= count; i += 4)
    {
        m0 = jmin (m0, values[i]);
        m1 = jmin (m1, values[i + 1]);
        m2 = jmin (m2, values[i + 2]);
        m3 = jmin (m3, values[i + 3]);
    }

    for (; i < count; ++i)
        m0 = jmin (m0, values[i]);

    return jmin (m0, m1, jmin (m2, m3));
}
} // namespace

ZrFftChartBuilder::ZrFftChartBuilder (ZrFftChartEngine& engine)
    : processor (engine),
      frameClock ([] { return Time::getMillisecondCounterHiRes(); })
{
    publishScale();
    updateFallingDownFunction();
    setChartType (chartType);
    updateBounds();
}

ZrFftChartBuilder::~ZrFftChartBuilder()
{
    // The view detaches the builder before it goes; should it not have, the engine's
    // plots and its analysis thread must still let go of this builder before its
    // storage goes: the thread reads the published scale until it has stopped.
    processor.releaseFilterSpectralPlots();
    processor.detachChart (*this);
}

//==============================================================================
void ZrFftChartBuilder::setBounds (Rectangle<float> newBounds)
{
    const auto finiteOrZero = [] (float v) { return std::isfinite (v) ? v : 0.0f; };
    x = finiteOrZero (newBounds.getX());
    y = finiteOrZero (newBounds.getY());
    width = jmax (0.0f, finiteOrZero (newBounds.getWidth()));
    height = jmax (0.0f, finiteOrZero (newBounds.getHeight()));
}

void ZrFftChartBuilder::updateBounds()
{
    if (width <= 0.0f || height <= 0.0f)
        return;

    pixelsPerLogFrequency = width / std::log (maxFrequency / minFrequency);
    updateLevelScale();
    fallCoefficient = fallCoefficientFor (speed);

    const auto wholeWidth = (int) width;
    const auto n = jmax (1, maxPoints > 0 ? jmin (wholeWidth, maxPoints) : wholeWidth);
    const auto step = jmax (1.0f, jmin (width, width / (float) n));
    pixelStep = jmax (1, roundHalfEven (step));

    const auto count = roundHalfEven (width / (float) pixelStep) + 3;
    displayPointCount = count;

    const auto half = jmax (1, roundHalfEven (0.5 * pixelStep));
    const auto x0 = (int) std::trunc (x - (float) half);
    displayXs.resize ((size_t) count);
    displayXsFloat.resize ((size_t) count);

    for (int i = 0; i < count; ++i)
    {
        displayXs[(size_t) i] = x0 + i * pixelStep;
        displayXsFloat[(size_t) i] = (float) displayXs[(size_t) i];
    }

    for (size_t b = 0; b < (size_t) numBuses; ++b)
    {
        auto& points = displayPoints[b];
        points.resize ((size_t) count);

        for (size_t i = 0; i < points.size(); ++i)
            points[i] = { displayXsFloat[i], floorY };

        plots[(int) b]->prepareToPlot (minFrequency, maxFrequency, displayXsFloat.data(), count);
        plots[(int) b]->recalculate.store (true);
        paths[b].preallocateSpace (pathCoordinatesFor (count));
    }

    remapPending = true;
    updateTiltTransform();
}

void ZrFftChartBuilder::prepareToDraw (int sampleRate, int fftSize, int numBusesToDraw)
{
    const auto busCount = (size_t) jmax (0, numBusesToDraw);

    paths.resize (busCount);
    binPoints.resize (busCount);
    engagedBuses.resize (busCount, false);

    // A bus added while the chart has no size still gets a full set of display
    // points, so a frame never reads past a bus's list.
    displayPoints.resize (busCount);
    for (auto& points : displayPoints)
    {
        points.resize (displayXsFloat.size());
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = { displayXsFloat[i], floorY };
    }

    // The paths start afresh with their points: a bus whose spectra now come
    // without channels is never rebuilt, and would show its last one for good.
    for (auto& path : paths)
        path.clear();

    ++pathChanges;

    while ((size_t) plots.size() > busCount)
        plots.removeLast();

    while ((size_t) plots.size() < busCount)
        plots.add (new ZrDummyFilterSpectralPlotGUI());

    numBuses = (int) busCount;

    for (int b = 0; b < numBuses; ++b)
        plots[b]->busIndex = b;

    // A rate or size the engine could not have analysed leaves no bins to draw.
    const auto valid = sampleRate > 0 && fftSize >= 2;
    binWidthHz = valid ? (float) sampleRate / (float) fftSize : 0.0f;
    binPointCount = valid ? fftSize / 2 + 2 : 0;

    // The bins and the buses changed: the next frame maps them again even when the
    // chart has no size yet (and updateBounds below returns at once).
    remapPending = true;
    updateBounds();
}

int ZrFftChartBuilder::frequencyToX (double frequency) const noexcept
{
    const auto px = std::log (frequency / (double) minFrequency) * (double) pixelsPerLogFrequency + (double) x;
    return roundHalfEven (jlimit (-1.0e8, 1.0e8, px));
}

void ZrFftChartBuilder::remapBinPointsXs()
{
    const auto count = (size_t) binPointCount;

    binPointXs.assign (count + 1, 0);
    binsPerPoint.assign (count, 0);
    firstBinPoint = 0;
    binPointEnd = 0;
    binsGrouped = 0;

    const auto resetBinPoints = [this, count] {
        for (auto& points : binPoints)
            points.assign (count + 1, { 0, floorY });
    };

    if (displayXs.empty() || binWidthHz <= 0.0f || count < 2)
    {
        resetBinPoints();
        return;
    }

    const auto x0 = displayXs.front();
    const auto xHalf = frequencyToX (0.5 * binWidthHz);
    const auto x1 = frequencyToX (binWidthHz);

    if (x0 > x1)
    {
        firstBinPoint = 0;
    }
    else if (xHalf < x0)
    {
        binPointXs[0] = xHalf - leftPointSpacing;
        firstBinPoint = 1;
    }
    else
    {
        binPointXs[0] = x0 - 2 * leftPointSpacing;
        binPointXs[1] = x0 - leftPointSpacing;
        firstBinPoint = 2;
    }

    auto last = (size_t) firstBinPoint;
    binPointXs[last] = xHalf;
    binsPerPoint[last] = 1;

    if (count > 3)
    {
        auto previousX = xHalf;

        for (size_t k = 1; k < count - 2; ++k)
        {
            const auto xk = frequencyToX ((double) k * binWidthHz);

            if (xk == previousX)
            {
                ++binsPerPoint[last];
            }
            else
            {
                ++last;
                binPointXs[last] = xk;
                binsPerPoint[last] = 1;
                previousX = xk;
            }
        }
    }

    binPointEnd = (int) last + 1;
    binsGrouped = std::accumulate (binsPerPoint.begin(), binsPerPoint.end(), 0);

    resetBinPoints();
    for (auto& points : binPoints)
        for (int j = 0; j < binPointEnd; ++j)
            points[(size_t) j].x = binPointXs[(size_t) j];
}

//==============================================================================
void ZrFftChartBuilder::updateLevelScale()
{
    const auto range = maxDecibels - minDecibels;
    floorY = y + height + 20.0f + (1.0f + 20.0f * std::abs (tiltDbPerOctave)) * height / range;
    linearFallPixelsPerSecond = height * linearFallDecibelsPerSecond / range;
    publishScale();
}

void ZrFftChartBuilder::updateVerticalScale()
{
    if (width > 0.0f && height > 0.0f)
    {
        updateLevelScale();
        updateTiltTransform();
    }
    else
    {
        publishScale();
    }
}

void ZrFftChartBuilder::updateTiltTransform()
{
    const auto range = maxDecibels - minDecibels;
    const auto shear = tiltDbPerOctave * (height / range) / (-std::log (2.0f) * pixelsPerLogFrequency);
    const auto pivot = (float) roundHalfEven (std::log (1000.0 / minFrequency) * pixelsPerLogFrequency);

    tiltTransform = AffineTransform::translation (-pivot, 0.0f)
                        .followedBy (AffineTransform::shear (0.0f, shear))
                        .followedBy (AffineTransform::translation (pivot, 0.0f));
}

void ZrFftChartBuilder::publishScale() noexcept
{
    publishedTop.store (y);
    publishedHeight.store (height);
    publishedFloorY.store (floorY);
    publishedMinDecibels.store (minDecibels);
    publishedMaxDecibels.store (maxDecibels);
}

ZrFftChartScale ZrFftChartBuilder::getPublishedScale() const noexcept
{
    return { publishedTop.load(), publishedHeight.load(), publishedFloorY.load(),
             publishedMinDecibels.load(), publishedMaxDecibels.load() };
}

//==============================================================================
void ZrFftChartBuilder::setSpeed (float newSpeed)
{
    speed = ZrAnalyserLimits::speed (newSpeed);
    fallCoefficient = fallCoefficientFor (speed);
}

void ZrFftChartBuilder::setTilt (float dbPerOctave)
{
    tiltDbPerOctave = ZrAnalyserLimits::tilt (dbPerOctave);
    updateVerticalScale();
}

void ZrFftChartBuilder::setLevelRange (float minimumDb, float maximumDb)
{
    const auto range = ZrAnalyserLimits::levelRange (minimumDb, maximumDb);
    minDecibels = range.low;
    maxDecibels = range.high;
    updateVerticalScale();
}

void ZrFftChartBuilder::setFrequencyRange (float minimumHz, float maximumHz)
{
    const auto range = ZrAnalyserLimits::frequencyRange (minimumHz, maximumHz);
    minFrequency = range.low;
    maxFrequency = range.high;

    if (width > 0.0f && height > 0.0f)
    {
        pixelsPerLogFrequency = width / std::log (maxFrequency / minFrequency);
        updateTiltTransform();
        remapPending = true;
    }
}

void ZrFftChartBuilder::setFreeze (bool shouldFreeze)
{
    freeze = shouldFreeze;
    updateFallingDownFunction();
}

void ZrFftChartBuilder::setFallMode (int mode)
{
    fallMode = mode;
    updateFallingDownFunction();
}

void ZrFftChartBuilder::updateFallingDownFunction()
{
    if (freeze)
        fallFunction = ZrFftFall::hold;
    else if (fallMode == 0)
        fallFunction = [this] (float t, float p) { return ZrFftFall::proportional (t, p, frameDeltaMs, fallCoefficient); };
    else if (fallMode == 1)
        fallFunction = [this] (float t, float p) { return ZrFftFall::linear (t, p, frameDeltaMs, linearFallPixelsPerSecond, floorY); };
}

void ZrFftChartBuilder::resetCurves()
{
    for (auto& points : binPoints)
        for (auto& p : points)
            p.y = floorY;

    for (auto& points : displayPoints)
        for (auto& p : points)
            p.y = floorY;

    for (auto& path : paths)
        path.clear();

    ++pathChanges;
}

void ZrFftChartBuilder::setEngagedBus (int bus, bool engaged)
{
    if (! isPositiveAndBelow (bus, numBuses))
        return;

    engagedBuses[(size_t) bus] = engaged;
    ++pathChanges;
    processor.setTapEnabled (bus, engaged);
}

bool ZrFftChartBuilder::isBusEngaged (int bus) const noexcept
{
    return isPositiveAndBelow (bus, numBuses) && engagedBuses[(size_t) bus];
}

void ZrFftChartBuilder::setChartType (ZrFftChartType type)
{
    chartType = type;

    // Only the filled spectrum is drawn; any other type keeps the installed function.
    if (type == zrFftChartSpectrum)
        chartFunction = [this] (const Spectra& spectra) { drawSpectrumFrame (spectra); };
}

//==============================================================================
void ZrFftChartBuilder::drawFrame (const Spectra& spectra)
{
    if (chartFunction)
        chartFunction (spectra);
}

void ZrFftChartBuilder::beginFrame()
{
    if (std::exchange (remapPending, false))
        remapBinPointsXs();

    const auto now = frameClock();
    frameDeltaMs = (float) (now - lastFrameMs);
    lastFrameMs = now;
}

void ZrFftChartBuilder::drawSpectrumFrame (const Spectra& spectra)
{
    beginFrame();

    if (numBuses < 1 || displayXs.empty())
        return;

    for (size_t b = 0; b < (size_t) numBuses; ++b)
    {
        auto& plot = *plots[(int) b];

        if (plot.recalculate.exchange (false))
        {
            plot.recalculateGraph (plot.curveBlock, plot.auxBlock);
            plot.values = static_cast<float*> (plot.curveBlock.getData());
        }

        if (! engagedBuses[b] || b >= spectra.size())
            continue;

        auto& points = binPoints[b];

        if (! groupBins (spectra[b], points))
            continue;

        extrapolateLeft (points);

        auto& path = paths[b];
        path.clear();
        path.startNewSubPath (displayXsFloat.front(), closingDepth * floorY);

        if (binPointEnd >= 3)
            interpolateAndSmooth (points, displayPoints[b], path);

        path.applyTransform (tiltTransform);
        closePath (path);
        ++pathChanges;
    }
}

bool ZrFftChartBuilder::groupBins (const AudioBuffer<float>& spectrum, std::vector<zr_Point<int, float>>& points) const
{
    // A spectrum that does not hold the bins this mapping was made for (the engine
    // changing its size) leaves the bus as it was for one more frame.
    if (spectrum.getNumChannels() < 1 || spectrum.getNumSamples() < binsGrouped)
        return false;

    const auto* data = spectrum.getReadPointer (0);
    int index = 0;

    for (int j = firstBinPoint; j < binPointEnd; ++j)
    {
        const auto bins = binsPerPoint[(size_t) j];
        points[(size_t) j].y = bins > 0 ? loudestOf (data + index, bins) : 0.0f;
        index += bins;
    }

    return true;
}

void ZrFftChartBuilder::extrapolateLeft (std::vector<zr_Point<int, float>>& p) const
{
    for (int j = firstBinPoint - 1; j >= 0; --j)
    {
        const auto a = (size_t) j;

        // With a single data point there is no slope to continue.
        if (j + 2 >= binPointEnd)
        {
            p[a].y = p[a + 1].y;
            continue;
        }

        const auto dxNext = (float) (p[a + 2].x - p[a + 1].x);
        p[a].y = p[a + 1].y - (p[a + 2].y - p[a + 1].y) * (float) (p[a + 1].x - p[a].x) / dxNext;
    }
}

void ZrFftChartBuilder::interpolateAndSmooth (const std::vector<zr_Point<int, float>>& p,
                                              std::vector<Point<float>>& shown, Path& path) const
{
    const auto count = displayXs.size();
    const auto toFloat = [] (const zr_Point<int, float>& q) { return ZrCentripetalCubic::Point { (float) q.x, q.y }; };
    size_t s = 0;

    for (size_t k = 2; k < (size_t) binPointEnd; ++k)
    {
        while (s < count && displayXs[s] <= p[k].x)
        {
            const auto xs = displayXs[s];
            float target;

            if (xs <= p[k - 1].x)
                target = p[k - 1].y;
            else if (xs == p[k].x)
                target = p[k].y;
            else
                target = ZrCentripetalCubic::evaluate (toFloat (p[k - 2]), toFloat (p[k - 1]), toFloat (p[k]),
                                                       toFloat (p[k + 1]), (float) xs);

            // A broken level from the engine reads as silence rather than
            // sticking in the smoothed curve for good.
            if (! std::isfinite (target))
                target = floorY;

            const auto shownY = fallFunction (target, shown[s].y);
            shown[s].y = shownY;
            path.lineTo (displayXsFloat[s], shownY);
            ++s;
        }
    }
}

void ZrFftChartBuilder::closePath (Path& path) const
{
    const auto last = path.getCurrentPosition();
    const auto bottom = closingDepth * floorY;

    path.lineTo (last.x + (float) pixelStep, last.y);
    path.lineTo (last.x, bottom);
    path.lineTo (displayXsFloat.front(), bottom);
    path.closeSubPath();
}
} // namespace juce
