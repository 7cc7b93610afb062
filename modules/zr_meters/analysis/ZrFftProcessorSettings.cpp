namespace juce
{
namespace
{
int nearestPowerOfTwoOrder (int value, int minOrder, int maxOrder)
{
    if (value <= 0)
        return minOrder;

    return jlimit (minOrder, maxOrder, (int) std::lround (std::log2 ((double) value)));
}

// The FIFO holds two hops or two host blocks; a host that announces an
// absurd block size does not get an absurd allocation.
constexpr int maxFifoBlockSize = 1 << 16;
} // namespace

//==============================================================================
void ZrFftProcessor::setFftSize (int size)
{
    fftSize.store (1 << nearestPowerOfTwoOrder (size, minFftOrder, maxFftOrder));
    fftSizeChanged.store (true);
    requestApply();
}

void ZrFftProcessor::setOverlap (int newOverlap)
{
    overlap.store (1 << nearestPowerOfTwoOrder (newOverlap, 0, maxOverlapOrder));
    overlapChanged.store (true);
    requestApply();
}

void ZrFftProcessor::setWindowType (int method)
{
    windowType.store (jlimit (0, (int) dsp::WindowingFunction<float>::numWindowingMethods - 1, method));
    windowTypeChanged.store (true);
    requestApply();
}

void ZrFftProcessor::setChartType (ZrFftChartType type)
{
    chartType.store (type);
    chartTypeChanged.store (true);
    requestApply();
}

void ZrFftProcessor::setActive (bool shouldBeActive)
{
    // The other sides are not marked parked here: each confirms it by
    // itself, or is seen idle, before the apply touches anything.
    active.store (shouldBeActive);
    activeChanged.store (true);
    requestApply();
}

void ZrFftProcessor::requestApply()
{
    // Before the first preparation the values are only recorded; the
    // preparation re-stores all of them.
    if (! prepared)
        return;

    parkRequest.store (true);

    if (! isTimerRunning())
        startTimer (applyIntervalMs);
}

bool ZrFftProcessor::isSettled() const noexcept
{
    return ! parkRequest.load() && pendingPreparation.load() == nullptr && ! isUpdatePending();
}

bool ZrFftProcessor::allSidesIdle() const noexcept
{
    // parkRequest is raised before these are read (both sequentially
    // consistent), so a side seen not busy here meets the request on its
    // next entry. The display runs on this thread and cannot be inside a refresh.
    return ! audioBusy.load() && (! isThreadRunning() || ! threadBusy.load());
}

//==============================================================================
void ZrFftProcessor::timerCallback()
{
    deleteRetiredPlots();

    if (! parkRequest.load())
    {
        stopTimer();
        return;
    }

    if (! allSidesIdle())
        return;

    stopTimer();
    applyPendingChanges();
}

void ZrFftProcessor::applyPendingChanges()
{
    if (std::unique_ptr<Preparation> preparation { pendingPreparation.exchange (nullptr) })
        installPreparation (*preparation);

    if (fftSizeChanged.exchange (false))
        applyFftSize();

    if (overlapChanged.exchange (false))
        applyOverlap();

    if (windowTypeChanged.exchange (false))
        applyWindow();

    if (chartTypeChanged.exchange (false))
        defineChRoutingFunc();

    if (activeChanged.exchange (false))
    {
        if (active.load())
        {
            // Nothing was fed while off: start from silence.
            resetFrames (true);
            fftClearRequest.store (false);
            clearGuiStorage();
        }
        else
        {
            stopAnalysisThread();
        }
    }

    // Release: the request goes first, then the sleepers are woken.
    parkRequest.store (false);
    resumeEvent.signal();

    updateThreadState();
}

void ZrFftProcessor::installPreparation (const Preparation& preparation)
{
    sampleRate = preparation.sampleRate;
    layout = std::make_unique<ZrFftBufferSetLayout> (preparation.layout);

    if (layout->getNumTaps() > maxTaps)
        layout->layouts.resize ((size_t) maxTaps);

    numTaps = layout->getNumTaps();

    for (int t = 0; t < maxTaps; ++t)
    {
        const auto inLayout = t < numTaps && layout->layouts[(size_t) t].enabled;
        tapEnabled[(size_t) t].store (inLayout && displayWantsTap[(size_t) t].load());
    }

    resetPlotSlots();

    // Everything is rebuilt for the new layout.
    fftSizeChanged.store (true);
    overlapChanged.store (true);
    windowTypeChanged.store (true);
    chartTypeChanged.store (true);
}

void ZrFftProcessor::resetPlotSlots()
{
    // Taps that remain keep their plots, re-prepared for the new layout on
    // the analysis thread; new taps get a dummy; plots of vanished taps go.
    for (int t = 0; t < maxTaps; ++t)
    {
        auto& slot = plots[(size_t) t];

        if (t >= numTaps)
        {
            delete slot.pending.exchange (nullptr);
            slot.active.reset();
            slot.swap.store (false);
            slot.prepare.store (false);
            slot.recalculate.store (false);
            continue;
        }

        if (slot.active == nullptr)
        {
            slot.active = std::make_unique<ZrDummyFilterSpectralPlot>();
            slot.active->tapIndex = t;
        }

        slot.swap.store (slot.pending.load() != nullptr);
        slot.prepare.store (true);
        slot.recalculate.store (true);
    }

    plotsPending.store (true);
}

void ZrFftProcessor::applyFftSize()
{
    const auto order = nearestPowerOfTwoOrder (fftSize.load(), minFftOrder, maxFftOrder);
    fft = std::make_unique<dsp::FFT> (order);
    const auto size = fft->getSize();

    analysisBuffers.resize ((size_t) numTaps);
    guiStorageA.resize ((size_t) numTaps);
    guiStorageB.resize ((size_t) numTaps);

    for (int t = 0; t < numTaps; ++t)
    {
        const auto channels = numChannels (t);
        analysisBuffers[(size_t) t].setSize (channels, size);
        analysisBuffers[(size_t) t].clear();
        guiStorageA[(size_t) t].setSize (channels, 2 * size);
        guiStorageA[(size_t) t].clear();
        guiStorageB[(size_t) t].setSize (channels, 2 * size);
        guiStorageB[(size_t) t].clear();
        plots[(size_t) t].prepare.store (true);
    }

    plotsPending.store (true);

    // Start the hand-over afresh: nothing published, the display on B.
    guiReady.store (true);
    writeToA = true;
    latestGuiStorage.store (&guiStorageA);
    displayedGuiStorage = &guiStorageB;
    hasData = false;
    clearGuiStorage();

    // A new size always rebuilds the frames, the FIFO and the window.
    overlapChanged.store (true);
    windowTypeChanged.store (true);
}

void ZrFftProcessor::applyOverlap()
{
    if (fft == nullptr)
        return;

    const auto size = fft->getSize();
    const auto frames = jmin (overlap.load(), size);
    hopSize = size / frames;

    history.resize ((size_t) numTaps);
    std::vector<int> channelsPerTap;

    for (int t = 0; t < numTaps; ++t)
    {
        history[(size_t) t].setSize (numChannels (t), size);
        channelsPerTap.push_back (numChannels (t));
    }

    const auto blockSize = layout != nullptr ? jlimit (0, maxFifoBlockSize, layout->blockSize) : 0;
    fifo.allocate (channelsPerTap, jmax (2 * hopSize, 2 * blockSize));
    fifoReady = true;

    resetFrames (true);
    fftClearRequest.store (false);
    clearGuiStorage();

    if (auto* target = chart.load())
    {
        target->prepareToDraw (roundToInt (sampleRate), size, numTaps);
        engageBusesInChart (*target);
    }
}

void ZrFftProcessor::applyWindow()
{
    if (fft == nullptr)
        return;

    window.assign ((size_t) fft->getSize(), 0.0f);
    dsp::WindowingFunction<float>::fillWindowingTables (window.data(), window.size(),
                                                        (dsp::WindowingFunction<float>::WindowingMethod) windowType.load(),
                                                        true);
}

void ZrFftProcessor::defineChRoutingFunc()
{
    if (layout == nullptr)
    {
        routingFunction = nullptr;
        return;
    }

    bool has1 = false, has2 = false, hasOther = numTaps == 0;

    for (auto& tap : layout->layouts)
    {
        has1 = has1 || tap.numChannels == 1;
        has2 = has2 || tap.numChannels == 2;
        hasOther = hasOther || tap.numChannels <= 0 || tap.numChannels >= 3;
    }

    layoutClass = hasOther ? 3 : (has1 && has2 ? 2 : (has2 ? 1 : 0));

    // One general form serves every layout class: it analyses each channel
    // of a tap and keeps the loudest per bin, which is what the mono, stereo
    // and mixed forms reduce to. The other chart types are not drawn by the
    // window and produce nothing.
    if (chartType.load() == zrFftChartSpectrum)
        routingFunction = [this] (GuiStorage& target, GuiStorage&) { computeSpectra (target); };
    else
        routingFunction = nullptr;
}

//==============================================================================
void ZrFftProcessor::updateThreadState()
{
    const auto shouldRun = active.load() && chart.load() != nullptr && fft != nullptr && fifoReady;

    if (shouldRun)
        startThread (Priority::normal);
    else
        stopAnalysisThread();
}

void ZrFftProcessor::stopAnalysisThread()
{
    if (! isThreadRunning())
        return;

    signalThreadShouldExit();
    resumeEvent.signal();
    dataEvent.signal();
    stopThread (-1);
}
} // namespace juce
