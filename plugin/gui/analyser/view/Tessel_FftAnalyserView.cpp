/*
 * Draws the spectrum analyser behind the EQ chart. It follows the hub's analyser settings and
 * passes them to the curve builder, the engine and the ruller. While the analyser is on, a
 * display-refresh attachment takes the newest spectra, lets the builder turn them into paths, and
 * repaints only when the shown paths have moved. Painting goes through the layer painter, whose
 * kept layers are invalidated when a setting or the paths change; the ruller's labels and cursor
 * readout are drawn above them. The input tap's filter plot is switched between a response plot
 * and a dummy by power and connection, and is installed only once the engine has taps.
 */
#include "Tessel_FftAnalyserView.h"

#include <gui/analyser/painter/Tessel_StripFill.h>
#include <gui/analyser/response/Tessel_FilterSpectralPlot.h>

#include <core/ParamsManager.h>
#include <gui/widgets/GuiTheme.h>

namespace
{
// In pixels at scale 1; resized multiplies and rounds them, so at 1.5 the fade is 120 and the
// solid left strip 45.
constexpr int edgeFadePx = 80;
constexpr int leftSolidPx = 30;
// Also at scale 1: resized multiplies both by SCALE FACTOR.
constexpr float labelFontPx = 11.27f;
constexpr float gridLinePx = 0.2254f;
constexpr juce::uint32 cursorShadowColour = 0xBF000000;

// Only numbers and bools count; strings, arrays, void and non-finite numbers give the fallback.
// Callers pick what a bad value becomes: 0 for the mouse flag, NaN for a cursor coordinate.
double numberOr (const juce::var& value, double fallback)
{
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
    {
        const auto v = (double) value;
        return std::isfinite (v) ? v : fallback;
    }

    return fallback;
}
} // namespace

const std::vector<int>& Tessel_FftAnalyserView::followedSettings()
{
    // ANALYSER RESOLUTION and ANALYSER ON/OFF reach the engine through the
    // plug-in instance, which keeps the engine in step without a window.
    static const std::vector<int> ids { ParamData::isConnected, ParamData::analyserOnOff, ParamData::analyserSpeed,
                                        ParamData::analyserFreeze, ParamData::analyserSlope, ParamData::analyserZoom,
                                        ParamData::analyserChannel, ParamData::mouseOverChart, ParamData::chartCursorXYCoord };
    return ids;
}

// The frequency range goes to both builder and ruller so curves and grid agree; the gain range
// goes only to the ruller.
Tessel_FftAnalyserView::Tessel_FftAnalyserView (TesselParamsManager& paramsIn, juce::ZrFftProcessor& engineIn, const ChartGeometry& geometry)
    : builder (engineIn),
      hub (paramsIn),
      engine (engineIn)
{
    mask.colour = GuiTheme::chartBackgroundColour;
    mask.leftEnabled = true;
    mask.bottomEnabled = true;

    const auto frequencies = geometry.frequencyRange;
    builder.setFrequencyRange (frequencies.getStart(), frequencies.getEnd());
    ruller.setFrequencyRange (frequencies.getStart(), frequencies.getEnd());
    ruller.setChartGainRange (geometry.gainRange);
    engine.setChartType (juce::zrFftChartSpectrum);

    for (auto id : followedSettings())
        subscriptions.addNonAutomatableParamListener (this, id, juce::ZrParamsManager::notifyOnRegistration);
}

// Detaches the refresh first so no refreshDisplay runs during teardown. Replaces the plot with a
// dummy only when the engine has taps, as only then can one have been installed. The builder is
// detached last.
Tessel_FftAnalyserView::~Tessel_FftAnalyserView()
{
    updateVBlankAttachment (false);

    if (engine.getNumTaps() > 0)
        engine.attachFilterSpectralPlot (inputBus, std::make_unique<juce::ZrDummyFilterSpectralPlot>());

    follower.reset();
    engine.detachChart (builder);
}

//==============================================================================
void Tessel_FftAnalyserView::nonAutomatableParamValueChanged (int id, juce::var value)
{
    switch (id)
    {
        case ParamData::isConnected:
            setWantedCurve (curveForSettings());
            break;

        case ParamData::analyserOnOff:
            applyOnOff();
            break;

        case ParamData::analyserSpeed:
            builder.setSpeed ((float) (double) value);
            break;

        case ParamData::analyserFreeze:
            builder.setFreeze ((bool) value);
            break;

        case ParamData::analyserSlope:
            builder.setTilt ((float) (double) value);
            break;

        case ParamData::analyserZoom:
            applyZoom ((float) (double) value);
            break;

        case ParamData::analyserChannel:
            applyChannel ((int) value);
            break;

        case ParamData::mouseOverChart:
            // Any non-zero number shows the cursor; anything that is not a number hides it.
            ruller.setCursorVisible (numberOr (value, 0.0) != 0.0);
            break;

        case ParamData::chartCursorXYCoord:
            // Only a two-element array moves the cursor; a non-numeric element is passed on as
            // NaN.
            if (const auto* xy = value.getArray(); xy != nullptr && xy->size() == 2)
            {
                ruller.setCursorPosition ((float) numberOr ((*xy)[0], std::nan ("")),
                                          (float) numberOr ((*xy)[1], std::nan ("")));
            }
            break;

        // Settings not followed return before any repaint.
        default:
            return;
    }

    // The display refresh repaints only for moving spectra; what a setting
    // changes is shown now. The cursor's readout lies above the layers.
    if (id == ParamData::mouseOverChart || id == ParamData::chartCursorXYCoord)
    {
        repaintReadout();
        return;
    }

    layerPainter.invalidateLayers();
    repaint();
}

// For example, a cursor moving from a readout at y 100..112 to y 140..152 repaints both full-width
// strips. The swap leaves readoutShown holding only the current rows.
void Tessel_FftAnalyserView::repaintReadout()
{
    // The pointer moves over the chart all the time: only the rows where the
    // readout was and where it is now change.
    auto rows = readoutRows();
    std::swap (rows, readoutShown);
    rows.add (readoutShown);

    for (auto r : rows)
        repaint (r);
}

juce::RectangleList<int> Tessel_FftAnalyserView::readoutRows()
{
    // Whole rows: a repaint ending inside the view gives what it cuts of
    // the labels and chart other edges than a whole one does.
    juce::RectangleList<int> rows;

    for (auto area : ruller.getCursorAreas())
        rows.add (area.withX (0).withWidth (getWidth()));

    return rows;
}

// A non-numeric isConnected counts as not connected.
Tessel_FftAnalyserView::TapCurve Tessel_FftAnalyserView::curveForSettings() const
{
    // Both settings are read from the hub: either notification may come
    // while the other still holds its old value.
    const auto on = (bool) hub.getNonAutomatableParamValue (ParamData::analyserOnOff);
    const auto connected = numberOr (hub.getNonAutomatableParamValue (ParamData::isConnected), 0.0) != 0.0;
    return on && connected ? TapCurve::response : TapCurve::dummy;
}

void Tessel_FftAnalyserView::applyOnOff()
{
    // The value is read from the hub, not the notified one, so curveForSettings and this agree.
    const auto on = (bool) hub.getNonAutomatableParamValue (ParamData::analyserOnOff);

    setVisible (on);
    setWantedCurve (curveForSettings());
    updateVBlankAttachment (on);
    setOpaque (true);
}

// A value outside 0..3, such as 5, passes both tests and enables both taps.
void Tessel_FftAnalyserView::applyChannel (int channel)
{
    // 0 input only, 1 output only, 2 both, 3 neither.
    const auto input = channel != 1 && channel != 3;
    const auto output = channel != 0 && channel != 3;

    // The engine keeps what the display wants even before the builder has
    // its buses; the builder takes it over when the engine prepares it.
    engine.setTapEnabled (inputBus, input);
    engine.setTapEnabled (outputBus, output);
    builder.setEngagedBus (inputBus, input);
    builder.setEngagedBus (outputBus, output);
}

void Tessel_FftAnalyserView::applyZoom (float zoomDb)
{
    // With zoom -60 both get -60..0. The builder's top is never below 0, and the ruller's top is
    // always 0.
    ruller.setLevelRange (zoomDb, 0.0f);
    builder.setLevelRange (zoomDb, juce::jmax (0.0f, zoomDb));
}

//==============================================================================
void Tessel_FftAnalyserView::setWantedCurve (TapCurve curve)
{
    wantedCurve = curve;
    installWantedCurve();
}

void Tessel_FftAnalyserView::installWantedCurve()
{
    // Without taps the engine has not been prepared yet; the next refresh
    // after its preparation installs what is wanted.
    if (wantedCurve == installedCurve || wantedCurve == TapCurve::none || engine.getNumTaps() < 1)
        return;

    if (wantedCurve == TapCurve::response)
    {
        // The follower and the plot share one set of circuits. The follower keeps them in step
        // with the hub and asks the engine to recalculate the input tap's plot.
        auto circuits = std::make_shared<Tessel_ResponseCircuits>();
        follower = std::make_unique<Tessel_ResponseFollower> (hub, circuits);

        auto plot = std::make_unique<Tessel_FilterSpectralPlot> (circuits);
        plot->plotOwner = &engine;
        plot->tapIndex = inputBus;
        engine.attachFilterSpectralPlot (inputBus, std::move (plot));

        follower->setRecalculationRequest ([&e = engine] { e.requestPlotRecalculation (inputBus); });
    }
    else
    {
        follower.reset();
        engine.attachFilterSpectralPlot (inputBus, std::make_unique<juce::ZrDummyFilterSpectralPlot>());
    }

    // Recorded only after the plot is attached, so a skipped call is retried later.
    installedCurve = wantedCurve;
}

//==============================================================================
void Tessel_FftAnalyserView::updateVBlankAttachment (bool on)
{
    // Off drops the attachment and releases the layer painter's memory. A later on must attach
    // again.
    if (! on)
    {
        vblank = {};
        refreshAttached = false;
        layerPainter.release();
        return;
    }

    if (refreshAttached)
        return;

    // Stored spectra and curves from before the analyser went off are cleared, so a restart begins
    // from the floor.
    engine.clearFftStorage();
    engine.clearGuiStorage();
    builder.resetCurves();
    vblank = juce::VBlankAttachment (this, [this] { refreshDisplay(); });
    refreshAttached = true;
}

void Tessel_FftAnalyserView::refreshDisplay()
{
    // Runs first, since the engine may have gained taps since the last refresh.
    installWantedCurve();

    // nullptr means a settings change waits: nothing is drawn this frame.
    if (const auto* spectra = refresh.refresh (source))
        showFrame (*spectra);
}

void Tessel_FftAnalyserView::showFrame (const Tessel_AnalyserRefresh::Spectra& spectra)
{
    builder.drawFrame (spectra);

    if (takeMovedPaths())
        repaint();
}

//==============================================================================
void Tessel_FftAnalyserView::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // SCALE FACTOR is not followed; it is read here, so a new scale shows at the next layout.
    const auto s = (float) (double) hub.getNonAutomatableParamValue (ParamData::scaleFactor);

    builder.setBounds ({ 0.0f, 0.0f, (float) w, (float) h });
    builder.updateBounds();

    // The engine gets the builder only once it has a non-empty area.
    if (w > 0 && h > 0)
        engine.attachChart (builder);

    outputStrokeWidth = s;

    const auto fade = juce::roundToInt ((float) edgeFadePx * s);
    mask.bottomFadeSize = mask.topFadeSize = mask.leftFadeSize = mask.rightFadeSize = fade;
    mask.bottomOffset = mask.topOffset = mask.rightOffset = 0;
    mask.leftOffset = juce::roundToInt ((float) leftSolidPx * s);
    mask.width = w;
    mask.height = h;
    mask.updateGradients();
    // drawOver blends these captured fades when the fill has pixels and draws the mask otherwise,
    // so both come from the same settings.
    fades.capture (mask);

    ruller.setChartRulerBounds (0, 0, w, h);

    const auto hf = labelFontPx * s;
    const auto hfloat = (float) h;
    ruller.labelFont = juce::Font (hf);
    // At scale 1, hf is 11.27, so the frequency labels take the bottom 18.03 px.
    ruller.levelLabelArea = { -0.4f * hf, -0.6f * hf, 2.5f * hf, 1.2f * hf };
    ruller.frequencyLabelArea = { -1.25f * hf, hfloat - 1.6f * hf, 2.75f * hf, 1.6f * hf };
    ruller.cursorFont = juce::Font (hf);
    ruller.cursorLevelArea = { 0.0f, -0.6f * hf, 2.5f * hf, 1.2f * hf };
    ruller.cursorFrequencyArea = { -1.25f * hf, hfloat - 1.6f * hf, 2.5f * hf, 1.6f * hf };
    makeCursorShadows (hf);

    ruller.lineThickness = gridLinePx * s;
    // Scale, fonts and areas changed, so the grid and every kept layer are rebuilt.
    ruller.markScaleDirty();
    layerPainter.invalidateLayers();
}

void Tessel_FftAnalyserView::makeCursorShadows (float hf)
{
    // Drawn at twice the size and scaled down once here, so every paint only copies it.
    const auto makeShadow = [] (float bw, float bh) {
        // At hf 11.27 the frequency box is 28.175 by 18.032: the big image is 56 by 36, r is
        // floor(36.064 / 6) = 6, and the result is 28 by 18.
        juce::Image big (juce::Image::ARGB, juce::jmax (1, juce::roundToInt (2.0f * bw)), juce::jmax (1, juce::roundToInt (2.0f * bh)), true);
        const auto r = juce::jmax (1.0f, std::floor (2.0f * bh / 6.0f));

        juce::Path box;
        // Inset by r on each side so the shadow of radius r stays inside the image.
        box.addRoundedRectangle (r, r, juce::jmax (0.0f, 2.0f * bw - 2.0f * r), juce::jmax (0.0f, 2.0f * bh - 2.0f * r), r);

        {
            juce::Graphics g (big);
            juce::FigmaShadow shadow;
            shadow.colour = juce::Colour (cursorShadowColour);
            shadow.radius = (int) r;
            shadow.spread = 1;
            shadow.drawOuterShadowForPath (g, box);
        }

        juce::Image small (juce::Image::ARGB, juce::jmax (1, juce::roundToInt (bw)), juce::jmax (1, juce::roundToInt (bh)), true);
        juce::Graphics g (small);
        g.addTransform (juce::AffineTransform::scale (0.5f));
        g.drawImageAt (big, 0, 0);
        return small;
    };

    ruller.cursorFrequencyImage = makeShadow (2.5f * hf, 1.6f * hf);
    ruller.cursorLevelImage = makeShadow (2.5f * hf, 1.2f * hf);
}

//==============================================================================
void Tessel_FftAnalyserView::paint (juce::Graphics& g)
{
    // New grid lines mean the cached underlay is stale.
    if (ruller.prepareLines())
        layerPainter.invalidateUnderlay();

    // Paths changed outside a refresh (curves started again, a bus hidden)
    // are taken by the same rule.
    takeMovedPaths();
    layerPainter.paint (g, getWidth(), getHeight(), *this);

    ruller.drawRullerOnlyText (g);
    ruller.drawRullerOnlySpecial (g);
    ruller.drawRullerOnlyCursor (g);
    // Adds the rows just painted, so repaintReadout clears them at the next cursor move.
    readoutShown.add (readoutRows());
}

// The underlay: background fill and grid lines, below the curves.
void Tessel_FftAnalyserView::drawUnderlay (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    ruller.drawRullerOnlyLines (g);
}

void Tessel_FftAnalyserView::prepare (float physicalPixelScale)
{
    // Only when the builder has produced an output bus path. The width is the scale set in
    // resized, mitered with butt ends.
    if (shownPaths.getNumBuses() > outputBus)
        outputStroke.prepare (shownPaths.getPath (outputBus),
                              juce::PathStrokeType (outputStrokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                              physicalPixelScale);
}

// Returns whether the shown paths changed; the layers are invalidated in that case only.
bool Tessel_FftAnalyserView::takeMovedPaths()
{
    // The kept layers hold the shown paths, so they last exactly as long as
    // those do: paths within the tolerance are neither shown nor drawn.
    if (! shownPaths.takeIfMoved (builder))
        return false;

    layerPainter.invalidateLayers();
    return true;
}

void Tessel_FftAnalyserView::drawOver (const Tessel_LayerPainter::DrawingKit& kit)
{
    auto& fill = kit.fill;

    // The paths are already in this view's coordinates, tilted; a hidden
    // bus's is empty.
    const auto buses = juce::jmin (shownPaths.getNumBuses(), 2);

    for (int bus = 0; bus < buses; ++bus)
    {
        const auto& path = shownPaths.getPath (bus);

        if (path.isEmpty())
            continue;

        if (bus == inputBus)
        {
            fill.setColour (inputFillColour);
            fill.fill (path);
        }
        else
        {
            fill.setColour (outputFillColour);
            fill.fill (path);
            fill.setColour (outputStrokeColour);
            // Waits for the stroke that prepare builds before filling it.
            kit.waitUntilPrepared();
            outputStroke.fillPrepared (fill, kit.scratch);
        }
    }

    // With pixel access the precomputed fades are blended within the clip only; otherwise the mask
    // draws through Graphics.
    if (const auto* pixels = fill.getPixels())
        fades.blendInto (*pixels, fill.getGraphics().getClipBounds());
    else
        mask.drawMask (fill.getGraphics());
}
