/*
 * The chart's mouse surface. It builds a channel switch of two channel nodes with four band nodes
 * each, plus one audition overlay per channel, and subscribes the root to the mouse, scale and
 * ENGAGE settings. Moves pick the nearest handle of the shown channel and publish it with its
 * parameter mask. A press marks that handle dragged, and the panel feeds it the drag until
 * release, a channel change or destruction. Every handler but mouseUp stops early while a value
 * row is being edited.
 */
#include "ChartPanel.h"

#include "ChartBandParts.h"

#include <cmath>
#include <limits>
#include <utility>

namespace
{
using namespace ParamData;

constexpr int rootSettings[] { mouseOverEditor, mouseOverFilter, mouseDragFilter };
constexpr int numChannels = 2;
} // namespace

int ChartPanel::parameterMaskFor (int handleId, bool linked)
{
    // Right-side ids start at rightLoBoost and are the left bit shifted up 6, so shifting back
    // finds the band row.
    const int channel = handleId >= rightLoBoost ? 1 : 0;
    const int leftBit = channel == 0 ? handleId : handleId >> 6;
    int mask = 0;

    for (const auto& band : ChartBands::bands)
        if (band.leftBit == leftBit)
            for (int id : band.controlIds())
                if (id >= 0)
                    mask |= linked ? (3 << id) : (1 << (id + channel));

    // A handle that matches no band maps to noParamMask rather than 0.
    return mask == 0 ? noParamMask : mask;
}

int ChartPanel::nearestHandle (const std::vector<HoverCandidate>& candidates, juce::Point<float> mouse)
{
    int best = noFilterHandle;
    float smallest = std::numeric_limits<float>::max();

    for (const auto& c : candidates)
    {
        // The offset shifts the mouse before measuring, so a handle's hit spot can sit away from
        // its drawn centre.
        const auto q = mouse + c.hitOffset;
        const float d = std::hypot (c.centre.x - q.x, c.centre.y - q.y);

        // Strict, so of two at one distance the lower id (met first) wins.
        if (d < hoverRadius && d < smallest)
        {
            smallest = d;
            best = c.handleId;
        }
    }

    return best;
}

ChartPanel::ChartPanel (TesselParamsManager& p) : params (p)
{
    // The node tree takes no clicks; the panel gets every mouse event and finds handles itself.
    graphRoot.setInterceptsMouseClicks (false, false);

    auto channelSwitch = std::make_unique<ChannelSwitchGraphNode> (params);
    // The pressed handle belongs to the channel no longer shown, so its drag is ended.
    channelSwitch->onShownChannelChanged = [this] { endPressedDrag(); };

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto channelNode = std::make_unique<ChannelGraphNode> (params, channel);

        for (int band = 0; band < ChartBands::numBands; ++band)
        {
            auto node = ChartBandParts::makeNode ((ChartBands::Index) band, params, channel);
            // The handle exists only after defineHandle. Its value box joins graphRoot hidden, and
            // the handle shows it while hovered.
            node->defineHandle();

            if (auto* box = node->getHandle()->getValueBox())
                graphRoot.addChildComponent (box);

            channelNode->addNode (std::move (node));
        }

        channelSwitch->addNode (std::move (channelNode));
        auditionNodes.push_back (std::make_unique<AuditionGraphNode> (params, channel));
    }

    graphRoot.addNode (std::move (channelSwitch));
    graphRoot.setVisible (true);

    addAndMakeVisible (graphRoot);
    for (auto& overlay : auditionNodes)
        addChildComponent (*overlay);

    for (int id : rootSettings)
        rootSubscriptions.addNonAutomatableParamListener (&graphRoot, id, juce::ZrParamsManager::registerSilently);
    // Only the scale notifies at once, so handles get their size without waiting for a change.
    rootSubscriptions.addNonAutomatableParamListener (&graphRoot, scaleFactor, juce::ZrParamsManager::notifyOnRegistration);
    rootSubscriptions.addParamListener (&graphRoot, engageCh1, juce::ZrParamsManager::registerSilently);
    rootSubscriptions.addParamListener (&graphRoot, engageCh2, juce::ZrParamsManager::registerSilently);
}

ChartPanel::~ChartPanel()
{
    // The drag ends first, so the pressed handle gets performDragEnd while its node still exists.
    endPressedDrag();

    rootSubscriptions.clear();

    while (! auditionNodes.empty())
        auditionNodes.pop_back();
}

AuditionGraphNode* ChartPanel::getAuditionNode (int channel) const
{
    // An out-of-range channel gives nullptr.
    return juce::isPositiveAndBelow (channel, (int) auditionNodes.size()) ? auditionNodes[(size_t) channel].get() : nullptr;
}

void ChartPanel::setChartFrequencyRange (juce::Range<float> range)
{
    graphRoot.setChartFrequencyRange (range, true);
    for (auto& overlay : auditionNodes)
        overlay->setChartFrequencyRange (range, false);

    if (getWidth() > 0 && getHeight() > 0)
        resized();
}

void ChartPanel::setChartGainRange (juce::Range<float> range)
{
    graphRoot.setChartGainRange (range, true);
    for (auto& overlay : auditionNodes)
        overlay->setChartGainRange (range, false);

    if (getWidth() > 0 && getHeight() > 0)
        resized();
}

void ChartPanel::resized()
{
    graphRoot.setBounds (getLocalBounds());
    for (auto& overlay : auditionNodes)
        overlay->setBounds (getLocalBounds());
}

ChannelGraphNode* ChartPanel::shownChannel() const
{
    auto* channelSwitch = graphRoot.getChannelSwitch();
    return channelSwitch != nullptr ? channelSwitch->getShownChannelNode() : nullptr;
}

ChartHandle* ChartPanel::handleFor (int handleId) const
{
    // Only the shown channel is searched, so a hidden channel's handle id finds nothing.
    if (auto* channel = shownChannel())
        if (auto* part = channel->getPartNode (handleId))
            return part->getHandle();

    return nullptr;
}

bool ChartPanel::isEditingValue() const
{
    if (auto* channel = shownChannel())
        for (const auto& [id, part] : channel->getPartNodes())
            if (auto* handle = part->getHandle())
                if (auto* box = handle->getValueBox(); box != nullptr && box->isAnyRowBeingEdited())
                    return true;

    return false;
}

void ChartPanel::setSetting (int id, const juce::var& value)
{
    params.setNonAutomatableParamValue (nullptr, id, value);
}

void ChartPanel::publishCursor (const juce::MouseEvent& e)
{
    // Published as an [x, y] array on each move, enter and drag, even while a row is edited.
    setSetting (chartCursorXYCoord, juce::Array<juce::var> { (double) e.position.x, (double) e.position.y });
}

void ChartPanel::mouseMove (const juce::MouseEvent& e)
{
    publishCursor (e);

    if (isEditingValue())
        return;

    std::vector<HoverCandidate> candidates;

    if (auto* channel = shownChannel())
        for (const auto& [id, part] : channel->getPartNodes())
            if (auto* handle = part->getHandle())
                candidates.push_back ({ id, handle->getHandleBounds().getCentre(), handle->getHitOffset() });

    const int best = nearestHandle (candidates, e.position);

    // Nothing is written while the nearest handle stays the same.
    if (best == hoveredHandle)
        return;

    hoveredHandle = best;
    setSetting (mouseOverFilter, best);
    // CHANNEL LINKED is rounded; when linked, the mask covers both sides' controls.
    const bool linked = juce::roundToInt (params.getParamValue (channelLinked)) != 0;
    setSetting (mouseOverParam, best == noFilterHandle ? noParamMask : parameterMaskFor (best, linked));
}

void ChartPanel::mouseEnter (const juce::MouseEvent& e)
{
    publishCursor (e);

    if (isEditingValue())
        return;

    setSetting (mouseOverChart, true);
    mouseMove (e);
}

void ChartPanel::mouseExit (const juce::MouseEvent&)
{
    if (isEditingValue())
        return;

    setSetting (mouseOverChart, false);
    hoveredHandle = noFilterHandle;
    setSetting (mouseOverFilter, (int) noFilterHandle);
    setSetting (mouseOverParam, noParamMask);
}

void ChartPanel::endPressedDrag()
{
    // Clearing pressedHandle before performDragEnd means a call made from inside it finds nothing
    // left to end.
    auto* handle = std::exchange (pressedHandle, nullptr);

    if (handle == nullptr)
        return;

    handle->skipNextDrag = false;
    handle->performDragEnd();
    handle->isDragging = false;
}

void ChartPanel::mouseDown (const juce::MouseEvent& e)
{
    endPressedDrag();

    if (isEditingValue())
        return;

    // A press before any move has no hover yet: it presses nothing.
    const int pressed = hoveredHandle < 0 ? (int) noFilterHandle : hoveredHandle;
    // This is written even when nothing is pressed, which clears any earlier dragged mark.
    setSetting (mouseDragFilter, pressed);

    if (pressed == noFilterHandle)
        return;

    if (auto* handle = handleFor (pressed))
    {
        handle->skipNextDrag = false;
        // The drag origin is the bounds centre and the mouse at the press; drags move that centre
        // by the mouse's travel.
        handle->boundsAtMouseDown = handle->getHandleBounds();
        handle->mouseDownPosition = e.position;
        handle->performDragStart();
        handle->isDragging = true;
        pressedHandle = handle;
    }

    repaint();
}

void ChartPanel::mouseDrag (const juce::MouseEvent& e)
{
    publishCursor (e);

    if (isEditingValue())
        return;

    auto* handle = pressedHandle;

    if (handle == nullptr)
        return;

    if (handle->skipNextDrag)
    {
        handle->skipNextDrag = false;
        return;
    }

    // For a centre at (100, 50) at the press and a mouse moved from (100, 52) to (130, 40), the
    // handle gets (130, 38).
    handle->performDragging (handle->boundsAtMouseDown.getCentre() + (e.position - handle->mouseDownPosition));
}

void ChartPanel::mouseUp (const juce::MouseEvent&)
{
    // Also while a value row is being edited: a double-click opens the row
    // between its second press and that press's release.
    endPressedDrag();

    // After a release, the panel repaints only if a handle is hovered.
    if (isEditingValue() || hoveredHandle < 0 || hoveredHandle == noFilterHandle)
        return;

    repaint();
}

void ChartPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (isEditingValue())
        return;

    // No hover, or an id outside the shown channel, gives no handle and no call.
    if (auto* handle = handleFor (hoveredHandle))
        handle->doubleClicked (e);
}

void ChartPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (isEditingValue())
        return;

    if (auto* handle = handleFor (hoveredHandle))
    {
        // The first drag event after a wheel step is dropped once; later ones use the origin reset
        // below.
        handle->skipNextDrag = true;
        handle->wheelMoved (e, wheel);
        // A drag going on continues from the handle's new place.
        handle->boundsAtMouseDown = handle->getHandleBounds();
        handle->mouseDownPosition = e.position;
    }
}
