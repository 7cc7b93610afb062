#pragma once

#include "Tessel_AnalyserRefresh.h"
#include "Tessel_FftRuller.h"
#include "Tessel_ShownPaths.h"
#include <gui/analyser/painter/Tessel_EdgeFades.h>
#include <gui/analyser/painter/Tessel_LayerPainter.h>
#include <gui/analyser/painter/Tessel_OrderedStroke.h>
#include <gui/analyser/response/Tessel_ResponseFollower.h>
#include <gui/chart/ChartGeometry.h>

#include <TesselModules.h>

#include <memory>

class TesselParamsManager;

// The input and output spectra under the EQ chart, with their grid and dB
// labels, drawn from the analysis engine's finished blocks. Follows the
// analyser settings, and while a unit is connected and the analyser is on,
// gives the engine's input tap the curve that takes the equaliser's response
// out of the input spectrum. Message thread only; the engine is reached
// through its pending settings, its curve slots and its block hand-over.
class Tessel_FftAnalyserView : public juce::Component,
                               public juce::ZrParamsManager::NonAutomatableParamListener,
                               public juce::ZrParamsManager::AutomatableParamListener,
                               private Tessel_LayerPainter::Layers
{
public:
    // The builder and the ruler span the chart's axes.
    Tessel_FftAnalyserView (TesselParamsManager& params, juce::ZrFftProcessor& engine, const ChartGeometry& geometry = {});
    ~Tessel_FftAnalyserView() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void nonAutomatableParamValueChanged (int id, juce::var value) override;
    using AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int, float) override {}

    // Attaches or detaches the display-refresh callback. Attaching starts from
    // an empty chart; attaching while attached does nothing.
    void updateVBlankAttachment (bool on);
    bool isRefreshAttached() const noexcept { return refreshAttached; }

    // What one display refresh does: take spectra, rebuild the paths, and
    // repaint only when they moved: a settled chart stays still.
    void refreshDisplay();
    // The part of it that shows one refresh's spectra.
    void showFrame (const Tessel_AnalyserRefresh::Spectra& spectra);

    enum class TapCurve
    {
        none,
        dummy,
        response
    };

    // What this view last gave the engine's input tap (it never looks into
    // the engine's slots, which the analysis thread swaps).
    TapCurve getInstalledCurve() const noexcept { return installedCurve; }
    const Tessel_ResponseFollower* getResponseFollower() const noexcept { return follower.get(); }

    juce::ZrFftChartBuilder& getChartBuilder() noexcept { return builder; }
    Tessel_FftRuller& getRuller() noexcept { return ruller; }
    const Tessel_AnalyserRefresh& getRefresh() const noexcept { return refresh; }
    Tessel_LayerPainter& getLayerPainter() noexcept { return layerPainter; }
    float getOutputStrokeWidth() const noexcept { return outputStrokeWidth; }

    static constexpr int inputBus = 0;
    static constexpr int outputBus = 1;

private:
    struct EngineSource : Tessel_AnalyserRefresh::Source
    {
        explicit EngineSource (juce::ZrFftProcessor& e) : engine (e) {}
        bool isReadable() override { return engine.isSettled(); }
        const Tessel_AnalyserRefresh::Spectra* takeBlock() override { return engine.pullGuiStorage(); }
        juce::ZrFftProcessor& engine;
    };

    // The layers under the labels: background and grid, then spectra and
    // edge fades.
    void drawUnderlay (juce::Graphics& g) override;
    void prepare (float physicalPixelScale) override;
    void drawOver (const Tessel_LayerPainter::DrawingKit& kit) override;
    bool takeMovedPaths();

    TapCurve curveForSettings() const;
    void applyOnOff();
    void applyChannel (int channel);
    void applyZoom (float zoomDb);
    void setWantedCurve (TapCurve curve);
    void installWantedCurve();
    void makeCursorShadows (float fontHeight);
    void repaintReadout();
    juce::RectangleList<int> readoutRows();

    static const std::vector<int>& followedSettings();

    juce::ZrFftChartBuilder builder;
    TesselParamsManager& hub;
    juce::ZrFftProcessor& engine;
    juce::VBlankAttachment vblank;
    bool refreshAttached = false;
    Tessel_FftRuller ruller;
    juce::ZrGradientMask mask;
    Tessel_EdgeFades fades; // the mask's colours, for strips drawn into pixels
    Tessel_OrderedStroke outputStroke;
    Tessel_LayerPainter layerPainter;
    // Covers every readout drawn and not yet painted over.
    juce::RectangleList<int> readoutShown;

    const juce::Colour backgroundColour { 0xFF0F0A0F };
    const juce::Colour inputFillColour { 0xBF3C323C };
    const juce::Colour outputFillColour { 0x805A505A };
    const juce::Colour outputStrokeColour { 0xD9969696 };
    float outputStrokeWidth = 1.0f;

    EngineSource source { engine };
    Tessel_AnalyserRefresh refresh;
    Tessel_ShownPaths shownPaths; // what the layers draw
    TapCurve wantedCurve = TapCurve::none;
    TapCurve installedCurve = TapCurve::none;
    std::unique_ptr<Tessel_ResponseFollower> follower;
    // Declared last: the registrations end before any other member goes.
    juce::ZrHubSubscriptions subscriptions { hub };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tessel_FftAnalyserView)
};
