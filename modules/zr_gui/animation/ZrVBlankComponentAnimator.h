#pragma once

namespace juce
{
// Moves and fades components smoothly, like the framework's
// ComponentAnimator, but each animation advances on the display refresh
// of its component's window, carries optional start and end callbacks,
// and starts and ends are announced as action messages ("AnimStart: " or
// "AnimEnd: " followed by the component's name). A 100 ms timer removes
// finished animations. Message thread only.
class ZrVBlankComponentAnimator : public ActionBroadcaster,
                                  private Timer
{
public:
    static const String animationStartMessage;
    static const String animationEndMessage;
    // Listeners test for these; this animator never sends them.
    static const String animationCancelledMessage;
    static const String animationAllCancelledMessage;
    static const String animationSequenceStartMessage;
    static const String animationSequenceEndMessage;

    class InternalAnimationTask;

    ZrVBlankComponentAnimator();
    ~ZrVBlankComponentAnimator() override;

    // Animates the component to the target bounds (none: bounds stay) and
    // alpha over ms milliseconds. With useProxy a snapshot moves in the
    // component's place. The speeds shape the easing (0 and 0: slow start
    // and end). A component that is already animating keeps its task: the
    // new onEnd replaces the old one, onStart is not used, nothing is sent.
    void animateComponent (Component* component, const Rectangle<int>* targetBounds, float targetAlpha,
                           int ms, bool useProxy, double startSpeed, double endSpeed,
                           std::function<void()> onStart, std::function<void()> onEnd);

    void animateComponent (Component* component, const Rectangle<int>& targetBounds, float targetAlpha,
                           int ms, bool useProxy, double startSpeed, double endSpeed);

    // Ends every animation where it stands (each onEnd runs; a proxied
    // component reappears where it started), sending nothing. The flags
    // have no effect.
    void cancelAllAnimations (bool moveComponentsToTheirFinalPositions = false, bool sendMessages = false);

    // The task animating the component, the most recent first, or none.
    InternalAnimationTask* findTaskFor (Component* component) const;

    // Advances every task as a display refresh at time nowMs would.
    // Display refreshes call the same step with the real clock; tests
    // drive it with their own.
    void stepAllFrames (uint32 nowMs);

    // Removes the tasks that have finished, each followed by its end
    // message. The timer calls it every 100 ms while tasks exist.
    void removeFinishedTasks();

private:
    void timerCallback() override;

    OwnedArray<InternalAnimationTask> tasks;

    JUCE_DECLARE_NON_COPYABLE (ZrVBlankComponentAnimator)
};

class ZrVBlankComponentAnimator::InternalAnimationTask : private ComponentListener
{
public:
    InternalAnimationTask (Component& component, std::function<void()> onStart, std::function<void()> onEnd);
    ~InternalAnimationTask() override;

    // (Re)starts the animation from the component's current state.
    void reset (const Rectangle<int>& bounds, float alpha, int ms, bool useProxy,
                double startSpeed, double endSpeed, bool animateBounds, bool updateVisibility);

    // One display refresh at time nowMs.
    void frameStep (uint32 nowMs);

    // The eased progress at time t (0..1) of the animation.
    double easing (double t) const noexcept;

    VBlankAttachment vblank;
    Component::SafePointer<Component> component;
    // The snapshot shown while moving, if any.
    std::unique_ptr<ZrProxyComponent> proxy;
    Rectangle<int> destination;
    float destAlpha = 1.0f;
    int msElapsed = 0;
    int msTotal = 1;
    double startSpeed = 0.0, midSpeed = 0.0, endSpeed = 0.0;
    double lastProgress = 0.0;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    double alpha = 1.0;
    bool isMoving = false;
    bool isChangingAlpha = false;
    uint32 lastTimeMs = 0;
    std::atomic<bool> running { true };
    std::function<void()> onStart;
    std::function<void()> onEnd;

private:
    void finish();
    // The vblank attachment must not outlive its component.
    void componentBeingDeleted (Component&) override;

    JUCE_DECLARE_WEAK_REFERENCEABLE (InternalAnimationTask)
    JUCE_DECLARE_NON_COPYABLE (InternalAnimationTask)
};
} // namespace juce
