#pragma once

#include "ChartFade.h"
#include "GraphNodeWithPath.h"

// A curve in one colour: the area between the curve and 0 dB in curvePath,
// the stroked curve's outline in outlinePath, each faded by its own alpha
// through the seven looks of a band (mouse, hover, drag, ENGAGE).
class GraphColouredNode : public GraphNodeWithPath
{
public:
    explicit GraphColouredNode (juce::Colour curveColour);

    void recalculatePath() override;
    void paintGraph (juce::Graphics& g) override;
    void performAnimation (double elapsedMs) override;
    void onAnimationEnd() override;

    // Call after changing engaged, hovered, mouseOverEditor or dragged.
    virtual void updateGraphAlphaColour();

    // Fills graphData with one level in dB per pixel column.
    virtual void applyFilterToGraphData() = 0;

    // Places the handle on the freshly built curve.
    virtual void recalculateNodeHandle() = 0;

    int getAlphaState() const noexcept { return alphaState; }
    const ChartFade::Alpha& getFillAlpha() const noexcept { return fillAlpha; }
    const ChartFade::Alpha& getStrokeAlpha() const noexcept { return strokeAlpha; }
    juce::Colour getColour() const noexcept { return colour; }

    struct AlphaTargets
    {
        float fill, stroke;
    };
    static AlphaTargets targetsFor (int state) noexcept;

protected:
    float* levels() noexcept { return static_cast<float*> (graphData.getData()); }
    int numLevels() const noexcept { return (int) (graphData.getSize() / sizeof (float)); }

    int alphaState = ChartFade::hidden;
    juce::MemoryBlock graphData;
    juce::Colour colour;
    ChartFade::Alpha fillAlpha;
    ChartFade::Alpha strokeAlpha;
    bool engaged = false;
    bool hovered = false;
    bool mouseOverEditor = false;
    bool dragged = false;
};
