#pragma once

#include "ChartFadeClock.h"
#include "GraphColouredNode.h"

#include <core/ParamsManager.h>

#include <atomic>

// While a band is auditioned, shades the part of the chart the audition
// takes away and draws a line at each edge of the part that stays. One per
// channel; a transparent component over the curves that takes no clicks.
// The edges sit at fixed pixel distances from the band's frequency column.
class AuditionGraphNode : public GraphColouredNode,
                          public juce::Component,
                          public juce::ZrParamsManager::AutomatableParamListener,
                          public juce::ZrParamsManager::NonAutomatableParamListener
{
public:
    AuditionGraphNode (TesselParamsManager& params, int channel);

    void setChartGainRange (juce::Range<float> range, bool propagate) override;
    void setChartFrequencyRange (juce::Range<float> range, bool propagate) override;
    void setGraphSize (int width, int height, bool propagate) override;
    void recalculatePath() override;
    void recallAllParams() override;
    void paintGraph (juce::Graphics& g) override;
    void updateListenersImplementation (bool add) override;
    void onAnimationEnd() override;
    void updateGraphAlphaColour() override;
    void applyFilterToGraphData() override {}
    void recalculateNodeHandle() override {}

    using AutomatableParamListener::paramValueChanged;
    void paramValueChanged (int id, float value) override;
    void nonAutomatableParamValueChanged (int id, juce::var value) override;

    void paint (juce::Graphics& g) override { paintGraph (g); }
    void resized() override { setGraphSize (getWidth(), getHeight(), false); }

    void startAnimation();
    ChartFadeClock& getFadeClock() noexcept { return fadeClock; }
    int getAuditionId() const noexcept { return auditionId.load(); }
    bool isShown() const noexcept { return shownState; }

    static inline const juce::Colour shadeColour { 0xFF020202 };

private:
    enum EdgeMode : int
    {
        off = 0,
        singleEdge = 1,
        window = 2
    };

    void applyAudition (int id, int sourceChannel);
    void placeLowBand (int sourceChannel);
    void placeHiBoost (int sourceChannel, float curve);
    void placeHiCut (int sourceChannel);
    float legalValue (int id) const;
    int column (float hz) const;
    void switchOff();

    TesselParamsManager& params;
    const int channel;
    int selectedChannel = 0;
    float lowEdgeFrequency = -1.0f, highEdgeFrequency = -1.0f;
    int lowEdgeMode = off, highEdgeMode = off;
    bool shownState = false;
    std::atomic<int> auditionId { 0 };
    ChartFadeClock fadeClock;
    float edgeOffset = 0.0f;
    // Declared last: the registrations end before any other member goes.
    // SELECTED CHANNEL is followed for the overlay's whole life, the rest
    // only while its channel is shown.
    juce::ZrHubSubscriptions activeSubscriptions { params };
    juce::ZrHubSubscriptions subscriptions { params };
};
