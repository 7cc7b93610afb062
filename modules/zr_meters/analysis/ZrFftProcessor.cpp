namespace juce
{
ZrFftProcessor::ZrFftProcessor()
    : Thread ("ZR FFT thread")
{
    for (int t = 0; t < maxTaps; ++t)
    {
        tapEnabled[(size_t) t].store (false);
        displayWantsTap[(size_t) t].store (true);
    }
}

ZrFftProcessor::~ZrFftProcessor()
{
    cancelPendingUpdate();
    stopTimer();
    stopAnalysisThread();

    for (auto& slot : plots)
    {
        delete slot.pending.exchange (nullptr);
        delete slot.retired.exchange (nullptr);
        slot.active.reset();
    }

    delete pendingPreparation.exchange (nullptr);
}

//==============================================================================
void ZrFftProcessor::prepareToPlay (double newSampleRate, const ZrFftBufferSetLayout& newLayout)
{
    auto preparation = std::make_unique<Preparation>();
    preparation->layout = newLayout;
    preparation->sampleRate = newSampleRate;

    delete pendingPreparation.exchange (preparation.release());

    // The settings are re-stored and applied on the message thread.
    triggerAsyncUpdate();
}

//==============================================================================
ZrFftProcessor::Feed ZrFftProcessor::beginFeed (int numSamples) noexcept
{
    // Marked busy before parkRequest is read: an apply that then sees the
    // audio side not busy knows it will see the request on its next block.
    audioBusy.store (true);

    if (parkRequest.load() || ! fifoReady || ! active.load() || numSamples <= 0)
    {
        audioBusy.store (false);
        return Feed (nullptr, {});
    }

    return Feed (this, fifo.prepareToWrite (numSamples));
}

void ZrFftProcessor::Feed::writeTap (int tap, const AudioBuffer<float>& source) noexcept
{
    if (engine != nullptr && engine->isTapEnabled (tap))
        engine->fifo.writeTap (region, tap, source);
}

ZrFftProcessor::Feed::~Feed()
{
    if (engine != nullptr)
        engine->endFeed (region);
}

void ZrFftProcessor::endFeed (const ZrTapFifo::Region& region) noexcept
{
    fifo.finishedWrite (region);
    // Only entering needs the full fence (before parkRequest is read);
    // leaving just has to publish the writes above to whoever sees it clear.
    audioBusy.store (false, std::memory_order_release);
}

void ZrFftProcessor::pushTapBuffers (const std::vector<AudioBuffer<float>>& taps, int numSamples) noexcept
{
    auto limit = numSamples;

    for (auto& tap : taps)
        if (tap.getNumChannels() > 0)
            limit = jmin (limit, tap.getNumSamples());

    auto feed = beginFeed (limit);

    for (int t = 0; t < (int) taps.size(); ++t)
        feed.writeTap (t, taps[(size_t) t]);
}

//==============================================================================
void ZrFftProcessor::run()
{
    while (! threadShouldExit())
    {
        threadBusy.store (true);

        if (parkRequest.load())
        {
            threadBusy.store (false);
            resumeEvent.wait (parkedWaitMs);
            continue;
        }

        if (fftClearRequest.exchange (false))
            resetFrames (false);

        maintainPlots();

        if (fifo.getNumReady() < hopSize)
        {
            threadBusy.store (false);
            dataEvent.wait (dataPollMs);
            continue;
        }

        analyseOneHop();
        threadBusy.store (false);
    }

    threadBusy.store (false);
}

void ZrFftProcessor::resetFrames (bool bothSidesIdle) noexcept
{
    // The reader may only move its own position; with the writer idle too
    // both positions go back to 0.
    if (bothSidesIdle)
        fifo.reset();
    else
        fifo.discardAll();

    for (auto& frame : history)
        frame.clear();

    historyPosition = 0;

    for (auto& buffer : analysisBuffers)
        buffer.clear();
}

void ZrFftProcessor::maintainPlots()
{
    if (! plotsPending.exchange (false))
        return;

    const auto size = getInstalledFftSize();

    for (int t = 0; t < numTaps; ++t)
    {
        auto& slot = plots[(size_t) t];

        if (slot.swap.exchange (false) && slot.pending.load() != nullptr)
        {
            if (slot.retired.load() != nullptr)
            {
                // The message thread has not deleted the last one yet; a plot
                // is never deleted here, so the swap waits a pass.
                slot.swap.store (true);
                plotsPending.store (true);
                triggerAsyncUpdate();
            }
            else if (auto* incoming = slot.pending.exchange (nullptr))
            {
                slot.retired.store (slot.active.release());
                slot.active.reset (incoming);
                triggerAsyncUpdate();
            }
        }

        if (slot.active == nullptr)
            continue;

        if (slot.prepare.exchange (false))
            slot.active->prepareToPlot (sampleRate, size, numChannels (t));

        if (slot.recalculate.exchange (false))
            slot.active->recalculatePlotGraph (slot.active->curves, slot.active->auxBlocks);
    }
}

void ZrFftProcessor::analyseOneHop() noexcept
{
    const auto region = fifo.prepareToRead (hopSize);
    const auto size = getInstalledFftSize();

    for (int t = 0; t < numTaps; ++t)
    {
        if (! isTapEnabled (t))
            continue;

        auto& frame = history[(size_t) t];

        for (int c = 0; c < frame.getNumChannels(); ++c)
        {
            auto* dest = frame.getWritePointer (c) + historyPosition;
            auto* source = fifo.getReadPointer (t, c);
            FloatVectorOperations::copy (dest, source + region.start1, region.size1);
            FloatVectorOperations::copy (dest + region.size1, source + region.start2, region.size2);
        }
    }

    historyPosition = (historyPosition + hopSize) % size;

    // The display has not taken the last spectra yet: this frame is
    // skipped, but the FIFO still drains.
    if (guiReady.load())
    {
        for (int t = 0; t < numTaps; ++t)
        {
            auto& frame = history[(size_t) t];
            auto& analysis = analysisBuffers[(size_t) t];

            if (! isTapEnabled (t))
                continue;

            // Oldest sample first: from the write position to the end, then the start.
            for (int c = 0; c < frame.getNumChannels(); ++c)
            {
                auto* dest = analysis.getWritePointer (c);
                auto* source = frame.getReadPointer (c);
                FloatVectorOperations::copy (dest, source + historyPosition, size - historyPosition);
                FloatVectorOperations::copy (dest + size - historyPosition, source, historyPosition);
            }
        }

        auto& target = writeToA ? guiStorageA : guiStorageB;

        if (routingFunction)
            routingFunction (target, analysisBuffers);

        latestGuiStorage.store (&target);
        writeToA = ! writeToA;
        guiReady.store (false);
    }

    fifo.finishedRead (region);
}

void ZrFftProcessor::computeSpectra (GuiStorage& target) noexcept
{
    auto* attached = chart.load();

    if (attached == nullptr || fft == nullptr)
        return;

    const auto scale = attached->getPublishedScale();
    const auto numBins = fft->getSize() / 2;
    const auto taps = jmin ((int) target.size(), numTaps);

    for (int t = 0; t < taps; ++t)
    {
        const auto channels = numChannels (t);

        if (! isTapEnabled (t) || channels == 0)
            continue;

        auto& out = target[(size_t) t];
        auto& analysis = analysisBuffers[(size_t) t];
        const auto* plot = plots[(size_t) t].active.get();

        for (int c = 0; c < channels; ++c)
        {
            const auto curveLength = plot != nullptr ? plot->getUsableCurveLength (c) : 0;

            ZrFftSpectrumFrame::computeChannel (*fft, window.data(), (int) window.size(),
                                                analysis.getReadPointer (c), out.getWritePointer (c),
                                                curveLength > 0 ? plot->getCurve (c) : nullptr, curveLength,
                                                scale);
        }

        // A tap with several channels shows the loudest of them per bin.
        for (int c = 1; c < channels; ++c)
            ZrFftSpectrumFrame::keepLoudest (out.getWritePointer (0), out.getReadPointer (c), numBins);
    }
}

int ZrFftProcessor::numChannels (int tap) const noexcept
{
    return layout != nullptr ? layout->getNumChannels (tap) : 0;
}

//==============================================================================
const ZrFftProcessor::GuiStorage* ZrFftProcessor::pullGuiStorage()
{
    deleteRetiredPlots();

    if (parkRequest.load())
        return nullptr;

    const auto now = nowMs();

    if (! guiReady.load())
    {
        displayedGuiStorage = latestGuiStorage.load();
        hasData = true;
        lastDataMs = now;
        guiReady.store (true);
    }
    else if (hasData && now - lastDataMs >= noDataTimeoutMs())
    {
        // A stopped transport leaves an empty chart instead of a frozen one.
        hasData = false;
        clearFftStorage();
        clearGuiStorage();
    }

    return displayedGuiStorage;
}

void ZrFftProcessor::clearGuiStorage()
{
    auto* target = chart.load();

    if (target == nullptr)
        return;

    const auto floorY = target->getPublishedScale().floorY;

    // The analysis thread never writes the storage on display; the other one
    // may only be touched while the thread is stopped.
    fillGuiStorage (*displayedGuiStorage, floorY);

    if (! isThreadRunning())
        fillGuiStorage (displayedGuiStorage == &guiStorageA ? guiStorageB : guiStorageA, floorY);
}

void ZrFftProcessor::fillGuiStorage (GuiStorage& storage, float y)
{
    for (auto& buffer : storage)
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            FloatVectorOperations::fill (buffer.getWritePointer (c), y, buffer.getNumSamples());
}

void ZrFftProcessor::clearFftStorage() noexcept
{
    fftClearRequest.store (true);
}

double ZrFftProcessor::noDataTimeoutMs() const noexcept
{
    if (! (sampleRate > 0.0))
        return noDataClearMs;

    // Spectra come one hop apart, or one host block apart when blocks are
    // longer than a hop (a block's hops are analysed at once, and the
    // display takes only the newest). Twice that gap leaves room for a
    // late block before the chart is taken for stopped.
    const auto blockSamples = layout != nullptr ? layout->blockSize : 0;
    const auto gapMs = 1000.0 * (double) jmax (hopSize, blockSamples) / sampleRate;
    return jmax (noDataClearMs, 2.0 * gapMs);
}

double ZrFftProcessor::nowMs() const
{
    return clock ? clock() : Time::getMillisecondCounterHiRes();
}

void ZrFftProcessor::setClockForTesting (std::function<double()> newClock)
{
    clock = std::move (newClock);
}

//==============================================================================
void ZrFftProcessor::attachChart (ZrFftChartTarget& newChart)
{
    if (&newChart == chart.load())
        return;

    // The frame function reads the chart: it must not be replaced under a
    // running pass.
    stopAnalysisThread();
    chart.store (&newChart);

    newChart.prepareToDraw (roundToInt (sampleRate), fft != nullptr ? fft->getSize() : fftSize.load(), numTaps);
    engageBusesInChart (newChart);
    clearGuiStorage();

    // Whatever waited in the FIFO while nobody drew is stale now.
    clearFftStorage();

    updateThreadState();
}

void ZrFftProcessor::detachChart (ZrFftChartTarget& oldChart)
{
    if (&oldChart != chart.load())
        return;

    // The chart may go away once this returns: no pass may still read it.
    stopAnalysisThread();
    chart.store (nullptr);
    updateThreadState();
}

void ZrFftProcessor::engageBusesInChart (ZrFftChartTarget& target)
{
    for (int t = 0; t < numTaps; ++t)
        target.setEngagedBus (t, isTapEnabled (t));
}

void ZrFftProcessor::setTapEnabled (int tap, bool enabled) noexcept
{
    if (tap < 0 || tap >= maxTaps)
        return;

    displayWantsTap[(size_t) tap].store (enabled);
    const auto inLayout = layout != nullptr && tap < numTaps && layout->layouts[(size_t) tap].enabled;
    tapEnabled[(size_t) tap].store (enabled && inLayout);
}

bool ZrFftProcessor::isTapEnabled (int tap) const noexcept
{
    return tap >= 0 && tap < maxTaps && tapEnabled[(size_t) tap].load();
}

//==============================================================================
void ZrFftProcessor::attachFilterSpectralPlot (int tapIndex, std::unique_ptr<ZrFilterSpectralPlot> plot)
{
    deleteRetiredPlots();

    if (tapIndex < 0 || tapIndex >= maxTaps)
        return;

    auto& slot = plots[(size_t) tapIndex];
    delete slot.pending.exchange (plot.release());

    if (layout != nullptr && tapIndex < numTaps)
    {
        slot.swap.store (true);
        slot.recalculate.store (true);
        slot.prepare.store (true);
        plotsPending.store (true);
    }
}

void ZrFftProcessor::releaseFilterSpectralPlots()
{
    for (int t = 0; t < numTaps; ++t)
        attachFilterSpectralPlot (t, std::make_unique<ZrDummyFilterSpectralPlot>());
}

void ZrFftProcessor::requestPlotRecalculation (int tapIndex) noexcept
{
    if (tapIndex < 0 || tapIndex >= maxTaps)
        return;

    plots[(size_t) tapIndex].recalculate.store (true);
    plotsPending.store (true);
}

void ZrFftProcessor::deleteRetiredPlots()
{
    for (auto& slot : plots)
        delete slot.retired.exchange (nullptr);
}

const ZrFilterSpectralPlot* ZrFftProcessor::getActivePlot (int tap) const noexcept
{
    return tap >= 0 && tap < maxTaps ? plots[(size_t) tap].active.get() : nullptr;
}

bool ZrFftProcessor::hasPendingPlot (int tap) const noexcept
{
    return tap >= 0 && tap < maxTaps && plots[(size_t) tap].pending.load() != nullptr;
}

void ZrFftProcessor::handleAsyncUpdate()
{
    deleteRetiredPlots();

    // A preparation re-stores every setting, so its apply rebuilds everything.
    if (pendingPreparation.load() != nullptr)
    {
        prepared = true;
        fftSizeChanged.store (true);
        overlapChanged.store (true);
        windowTypeChanged.store (true);
        chartTypeChanged.store (true);
        activeChanged.store (true);
        requestApply();
    }
}
} // namespace juce
