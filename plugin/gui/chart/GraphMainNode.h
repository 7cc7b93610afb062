#pragma once

#include "ChartFade.h"
#include "GraphNodeWithPath.h"

// Base of a channel's summed curve: the stroked curve in curvePath, its
// filled area in areaPath, and the two alphas that fade them.
class GraphMainNode : public GraphNodeWithPath
{
public:
    virtual void setNodeHighlighted (bool shouldBeHighlighted) { highlighted = shouldBeHighlighted; }
    virtual void setNodeEngaged (bool shouldBeEngaged) { engaged = shouldBeEngaged; }

    bool isNodeHighlighted() const noexcept { return highlighted; }
    bool isNodeEngaged() const noexcept { return engaged; }

protected:
    juce::Path areaPath;
    bool mouseOverEditor = false;
    bool highlighted = false;
    bool engaged = false;
    ChartFade::Alpha fillAlpha;
    ChartFade::Alpha strokeAlpha;
};
