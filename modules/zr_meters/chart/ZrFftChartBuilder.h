#pragma once

namespace juce
{
// The window-side half of the analyser. Once per display refresh it takes the
// engine's spectra (one per tapped bus, every bin already a pixel y in this chart),
// groups the bins into points on a logarithmic frequency axis, interpolates them to
// one display point per pixel step, smooths every display point over time, tilts the
// curve about 1 kHz and builds one closed path per bus.
//
// Message thread only, except the published chart scale, which the analysis thread
// reads while it maps a frame. The analyser view attaches it to the engine
// (ZrFftChartEngine::attachChart) once it has a size, and detaches it before it goes.
class ZrFftChartBuilder : public ZrFftChartTarget
{
public:
    using Spectra = std::vector<AudioBuffer<float>>;
    using FallFunction = std::function<float (float target, float previous)>;
    using ChartFunction = std::function<void (const Spectra&)>;
    using FrameClock = std::function<double()>; // monotonic milliseconds

    explicit ZrFftChartBuilder (ZrFftChartEngine& engine);
    ~ZrFftChartBuilder() override;

    //==============================================================================
    // Layout. The owner sets the size, then calls updateBounds().
    void setBounds (Rectangle<float> newBounds);
    Rectangle<float> getBounds() const noexcept { return { x, y, width, height }; }
    void setMaxPoints (int maxDisplayPoints) noexcept { maxPoints = jmax (0, maxDisplayPoints); }

    void updateBounds();
    void prepareToDraw (int sampleRate, int fftSize, int numBusesToDraw) override;
    void remapBinPointsXs();

    //==============================================================================
    // Settings the analyser view applies.
    void setSpeed (float newSpeed);
    void setTilt (float dbPerOctave);
    void setLevelRange (float minimumDb, float maximumDb);
    void setFrequencyRange (float minimumHz, float maximumHz);
    void setFreeze (bool shouldFreeze);
    void setFallMode (int mode); // 0 proportional, 1 linear
    void resetCurves();
    void setEngagedBus (int bus, bool engaged) override;
    void setChartType (ZrFftChartType type);
    void updateFallingDownFunction();

    //==============================================================================
    // Builds the paths from this refresh's spectra with the installed chart function.
    void drawFrame (const Spectra& spectra);

    // For tests and benchmarks: the time source of the frame clock.
    void setFrameClock (FrameClock clock) { frameClock = std::move (clock); }

    //==============================================================================
    // Read by the analysis thread while it maps a frame.
    ZrFftChartScale getPublishedScale() const noexcept override;

    // Read by the view.
    int getNumBuses() const noexcept { return numBuses; }
    bool isBusEngaged (int bus) const noexcept;
    const Path& getPath (int bus) const { return paths[(size_t) bus]; }

    // Counts the changes to the paths and to which buses are engaged: a reader
    // that saw this count has seen them all.
    uint64 getPathChanges() const noexcept { return pathChanges; }

    float getFloorY() const noexcept { return floorY; }
    float getMinDecibels() const noexcept { return minDecibels; }
    float getMaxDecibels() const noexcept { return maxDecibels; }
    float getMinFrequency() const noexcept { return minFrequency; }
    float getMaxFrequency() const noexcept { return maxFrequency; }
    float getPixelsPerLogFrequency() const noexcept { return pixelsPerLogFrequency; }
    float getFallCoefficient() const noexcept { return fallCoefficient; }
    float getLinearFallPixelsPerSecond() const noexcept { return linearFallPixelsPerSecond; }
    float getTilt() const noexcept { return tiltDbPerOctave; }
    const AffineTransform& getTiltTransform() const noexcept { return tiltTransform; }
    ZrFftChartType getChartType() const noexcept { return chartType; }
    bool isFrozen() const noexcept { return freeze; }

    int getPixelStep() const noexcept { return pixelStep; }
    int getDisplayPointCount() const noexcept { return (int) displayPointCount; }
    const std::vector<int>& getDisplayXs() const noexcept { return displayXs; }
    const std::vector<Point<float>>& getDisplayPoints (int bus) const { return displayPoints[(size_t) bus]; }

    int getBinPointCount() const noexcept { return (int) binPointCount; }
    int getFirstBinPoint() const noexcept { return firstBinPoint; }
    int getBinPointEnd() const noexcept { return binPointEnd; }
    const std::vector<int>& getBinsPerPoint() const noexcept { return binsPerPoint; }
    const std::vector<zr_Point<int, float>>& getBinPoints (int bus) const { return binPoints[(size_t) bus]; }
    float getBinWidthHz() const noexcept { return binWidthHz; }

private:
    void updateLevelScale();
    void updateVerticalScale(); // floor, fall rate and tilt, once the chart has a size
    void updateTiltTransform();
    void publishScale() noexcept;
    int frequencyToX (double frequency) const noexcept;
    void beginFrame();
    void drawSpectrumFrame (const Spectra& spectra);
    bool groupBins (const AudioBuffer<float>& spectrum, std::vector<zr_Point<int, float>>& points) const;
    void extrapolateLeft (std::vector<zr_Point<int, float>>& points) const;
    void interpolateAndSmooth (const std::vector<zr_Point<int, float>>& points,
                               std::vector<Point<float>>& shown, Path& path) const;
    void closePath (Path& path) const;

    ZrFftChartEngine& processor;

    int numBuses = 0;
    int maxPoints = 0;
    int pixelStep = 1;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    float floorY = 0.0f;
    std::vector<int> displayXs;
    std::vector<float> displayXsFloat;
    ZrFftChartType chartType = zrFftChartSpectrum;
    std::vector<int> binsPerPoint;
    std::vector<int> binPointXs; // the x of every bin point, the same for all buses
    int binsGrouped = 0; // spectrum values one frame reads per bus
    std::vector<std::vector<zr_Point<int, float>>> binPoints;
    OwnedArray<ZrFilterSpectralPlotGUI> plots;
    int binPointEnd = 0;
    int firstBinPoint = 0;
    float binWidthHz = 0.0f;
    float minFrequency = 10.0f, maxFrequency = 30000.0f;
    float pixelsPerLogFrequency = 0.0f;
    float minDecibels = -90.0f, maxDecibels = 0.0f;
    float speed = 1.0f;
    // Until the first setSpeed, or updateBounds with a size, the fall runs at this
    // rate, not at the one the speed's formula gives (about 0.0046 at speed 1).
    static constexpr float initialFallCoefficient = 0.04f;
    float fallCoefficient = initialFallCoefficient;
    float linearFallDecibelsPerSecond = 48.0f;
    float linearFallPixelsPerSecond = 0.0f;
    bool freeze = false;
    float tiltDbPerOctave = 0.0f;
    bool remapPending = false;
    int64 binPointCount = 0;
    int64 displayPointCount = 0;
    std::vector<Path> paths;
    uint64 pathChanges = 0;
    std::vector<std::vector<Point<float>>> displayPoints;
    AffineTransform tiltTransform;
    std::vector<bool> engagedBuses;
    int fallMode = 0;
    FallFunction fallFunction;
    ChartFunction chartFunction;
    double lastFrameMs = 0.0;
    float frameDeltaMs = 0.0f;
    FrameClock frameClock;

    // The scale as the analysis thread sees it; each value is published by itself.
    std::atomic<float> publishedTop { 0.0f }, publishedHeight { 0.0f }, publishedFloorY { 0.0f },
        publishedMinDecibels { -90.0f }, publishedMaxDecibels { 0.0f };

    JUCE_DECLARE_NON_COPYABLE (ZrFftChartBuilder)
};
} // namespace juce
