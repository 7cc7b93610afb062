#pragma once

#include "GraphNode.h"

// Paints only the selected child; the others stay built but hidden.
class GraphSwitchNode : public GraphNode
{
public:
    void paintGraph (juce::Graphics& g) override
    {
        if (juce::isPositiveAndBelow (selectedIndex, children.size()))
            children.getUnchecked (selectedIndex)->paintGraph (g);
    }

    int getSelectedIndex() const noexcept { return selectedIndex; }

protected:
    int selectedIndex = -1;
};
