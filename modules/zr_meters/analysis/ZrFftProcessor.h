#pragma once

namespace juce
{
// The processor-side half of the spectrum analyser. The audio thread feeds
// the tapped audio into a FIFO; the "ZR FFT thread" cuts it into overlapping
// frames and turns every finished frame into one chart y per bin (with the
// tap's plot curve added); the display takes the latest spectra once per
// refresh.
//
// Settings that reallocate storage shared by those threads are stored by the
// setters and applied by a 100 ms message-thread timer, and only once every
// side has confirmed that it is parked or is provably idle: the audio side
// not inside a block, the analysis thread not inside a pass (or stopped).
// The display runs on the message thread like the apply, so it can never
// overlap it.
class ZrFftProcessor : public ZrFftChartEngine,
                       private Thread,
                       private Timer,
                       private AsyncUpdater
{
public:
    static constexpr int maxTaps = 8;
    static constexpr int defaultFftSize = 2048;
    static constexpr int defaultOverlap = 2;
    static constexpr int defaultWindowType = (int) dsp::WindowingFunction<float>::blackmanHarris;
    static constexpr int minFftOrder = 3;
    static constexpr int maxFftOrder = 16;
    static constexpr int maxOverlapOrder = 6;
    static constexpr int applyIntervalMs = 100;
    static constexpr int parkedWaitMs = 100;
    static constexpr int dataPollMs = 5;
    // A display that sees no new spectrum for this long drops to the floor;
    // longer when spectra normally come further apart (see noDataTimeoutMs).
    static constexpr double noDataClearMs = 200.0;

    using GuiStorage = std::vector<AudioBuffer<float>>;

    ZrFftProcessor();
    ~ZrFftProcessor() override;

    //==============================================================================
    // Host's preparation thread, while no block runs. Hands the layout over;
    // nothing the analysis thread may be reading changes here. The next apply
    // installs it and rebuilds everything.
    void prepareToPlay (double sampleRate, const ZrFftBufferSetLayout& layout);

    //==============================================================================
    // Audio thread. One feed per block: reserve room in the FIFO, write each
    // tap (tap 0 before the audition filters, tap 1 after them) and publish
    // all taps at once when the feed ends. Never blocks, never allocates,
    // takes no lock; a full FIFO drops what does not fit.
    class Feed
    {
    public:
        ~Feed();
        Feed (const Feed&) = delete;
        Feed& operator= (const Feed&) = delete;

        // Copies the first samples of the source's channels that the tap has.
        void writeTap (int tap, const AudioBuffer<float>& source) noexcept;
        int getNumSamples() const noexcept { return region.getTotal(); }

    private:
        friend class ZrFftProcessor;
        explicit Feed (ZrFftProcessor* engineThatWrites, ZrTapFifo::Region regionToWrite) noexcept
            : engine (engineThatWrites), region (regionToWrite) {}

        ZrFftProcessor* engine;
        ZrTapFifo::Region region;
    };

    Feed beginFeed (int numSamples) noexcept;

    // Feeds a block that is already in per-tap buffers; never more samples
    // than the shortest fed tap buffer holds.
    void pushTapBuffers (const std::vector<AudioBuffer<float>>& taps, int numSamples) noexcept;

    //==============================================================================
    // Message thread. The spectra to draw, or none while a change is pending.
    const GuiStorage* pullGuiStorage();
    // Whether the analysis thread has published spectra the display has not taken yet.
    bool hasNewGuiStorage() const noexcept { return ! guiReady.load(); }
    void clearGuiStorage();
    // Empties the FIFO and restarts the frames; done by the analysis thread,
    // the FIFO's reader, on its next pass (or by the next apply).
    void clearFftStorage() noexcept;

    // The chart is read by the analysis thread: replacing or detaching it
    // stops the thread first, so a chart may go away once detached.
    void attachChart (ZrFftChartTarget& chart) override;
    void detachChart (ZrFftChartTarget& chart) override;
    void attachFilterSpectralPlot (int tapIndex, std::unique_ptr<ZrFilterSpectralPlot> plot);
    // Every tap gets a new dummy plot (a closing window takes its curves away).
    void releaseFilterSpectralPlots() override;

    void setFftSize (int size);
    void setOverlap (int overlap);
    void setWindowType (int method);
    void setChartType (ZrFftChartType type);
    void setActive (bool shouldBeActive);

    //==============================================================================
    // Message thread: whether the display shows a tap; a tap nobody looks
    // at is not fed or analysed either. Survives a new preparation.
    void setTapEnabled (int tap, bool enabled) noexcept override;

    // Any thread.
    bool isTapEnabled (int tap) const noexcept;
    void requestPlotRecalculation (int tapIndex) noexcept;

    int getFftSize() const noexcept { return fftSize.load(); }
    int getOverlap() const noexcept { return overlap.load(); }
    int getWindowType() const noexcept { return windowType.load(); }
    ZrFftChartType getChartType() const noexcept { return chartType.load(); }
    bool isActive() const noexcept { return active.load(); }

    //==============================================================================
    // Message thread: what is installed now (changes only in an apply).
    int getNumTaps() const noexcept { return numTaps; }
    int getTapChannels (int tap) const noexcept { return numChannels (tap); }
    double getSampleRate() const noexcept { return sampleRate; }
    int getInstalledFftSize() const noexcept { return fft != nullptr ? fft->getSize() : 0; }
    int getHopSize() const noexcept { return hopSize; }
    int getLayoutClass() const noexcept { return layoutClass; }
    bool isAnalysing() const noexcept { return isThreadRunning(); }
    // Samples the audio side could feed now (while settled).
    int getFifoFreeSpace() const noexcept { return fifoReady ? fifo.getCapacity() - 1 - fifo.getNumReady() : 0; }
    // True once no change waits to be applied.
    bool isSettled() const noexcept;
    // The plot tap's frames use once the analysis thread has taken it in; for
    // checks on the message thread while the thread is stopped or parked.
    const ZrFilterSpectralPlot* getActivePlot (int tap) const noexcept;
    bool hasPendingPlot (int tap) const noexcept;

    // Replaces the millisecond clock of the no-data clear (tests).
    void setClockForTesting (std::function<double()> clock);

private:
    // What prepareToPlay handed over, waiting for the next apply.
    struct Preparation
    {
        ZrFftBufferSetLayout layout;
        double sampleRate = 44100.0;
    };

    struct PlotSlot
    {
        std::unique_ptr<ZrFilterSpectralPlot> active;
        std::atomic<ZrFilterSpectralPlot*> pending { nullptr };
        // A plot the analysis thread swapped out, waiting for the message
        // thread to delete it.
        std::atomic<ZrFilterSpectralPlot*> retired { nullptr };
        std::atomic<bool> swap { false }, prepare { false }, recalculate { false };
    };

    // Thread, Timer, AsyncUpdater.
    void run() override;
    void timerCallback() override;
    void handleAsyncUpdate() override;

    // Message thread.
    void requestApply();
    bool allSidesIdle() const noexcept;
    void applyPendingChanges();
    void installPreparation (const Preparation& preparation);
    void applyFftSize();
    void applyOverlap();
    void applyWindow();
    void defineChRoutingFunc();
    void updateThreadState();
    void stopAnalysisThread();
    void deleteRetiredPlots();
    void resetPlotSlots();
    void fillGuiStorage (GuiStorage& storage, float y);
    void engageBusesInChart (ZrFftChartTarget& target);
    double nowMs() const;
    double noDataTimeoutMs() const noexcept;

    // Analysis thread (or the apply, with every side idle).
    void resetFrames (bool bothSidesIdle) noexcept;
    void maintainPlots();
    void analyseOneHop() noexcept;
    void computeSpectra (GuiStorage& target) noexcept;
    int numChannels (int tap) const noexcept;

    // Audio thread.
    void endFeed (const ZrTapFifo::Region& region) noexcept;

    //==============================================================================
    int numTaps = 0;
    std::unique_ptr<ZrFftBufferSetLayout> layout;
    std::atomic<Preparation*> pendingPreparation { nullptr };
    ZrTapFifo fifo;
    bool fifoReady = false;
    std::unique_ptr<dsp::FFT> fft;
    std::vector<float> window;

    std::atomic<bool> fftSizeChanged { false };
    std::atomic<int> fftSize { defaultFftSize };
    std::atomic<bool> windowTypeChanged { false };
    std::atomic<int> windowType { defaultWindowType };
    std::atomic<bool> overlapChanged { false };
    std::atomic<int> overlap { defaultOverlap };
    std::atomic<bool> chartTypeChanged { false };
    std::atomic<ZrFftChartType> chartType { zrFftChartSpectrum };
    std::atomic<bool> activeChanged { false };
    std::atomic<bool> active { false };

    std::function<void (GuiStorage&, GuiStorage&)> routingFunction;
    int layoutClass = 0;

    // The frames: per tap the last fftSize samples, as a ring written one hop
    // at a time; every hop completes one frame.
    std::vector<AudioBuffer<float>> history;
    int historyPosition = 0;
    GuiStorage analysisBuffers;
    std::atomic<bool> fftClearRequest { false };

    std::atomic<bool> guiReady { true };
    bool writeToA = true;
    GuiStorage guiStorageA, guiStorageB;
    std::atomic<GuiStorage*> latestGuiStorage { &guiStorageA };
    GuiStorage* displayedGuiStorage = &guiStorageB;
    bool hasData = false;
    double lastDataMs = 0.0;
    std::function<double()> clock;

    int hopSize = defaultFftSize / defaultOverlap;
    std::atomic<ZrFftChartTarget*> chart { nullptr };
    bool prepared = false;

    // The parking handshake. A side marks itself busy before it looks at
    // parkRequest and clears the mark when it leaves the shared storage, so
    // once a request is raised, a side seen not busy cannot touch the
    // storage again until the release.
    // audioBusy has a cache line of its own: the analysis thread writes
    // threadBusy on every pass and reads parkRequest, and neither may pull
    // the line the audio thread marks busy on every block into its core.
    std::atomic<bool> parkRequest { false };
    alignas (64) std::atomic<bool> audioBusy { false };
    alignas (64) std::atomic<bool> threadBusy { false };
    WaitableEvent dataEvent, resumeEvent;

    double sampleRate = 44100.0;

    std::atomic<bool> plotsPending { false };
    std::array<PlotSlot, maxTaps> plots;
    std::array<std::atomic<bool>, maxTaps> tapEnabled;
    std::array<std::atomic<bool>, maxTaps> displayWantsTap;

    JUCE_DECLARE_NON_COPYABLE (ZrFftProcessor)
};
} // namespace juce
