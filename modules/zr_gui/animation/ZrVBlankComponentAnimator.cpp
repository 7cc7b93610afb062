/*
 * Runs one task per animated component, each driven by a vblank attachment on its component's
 * window. animateComponent creates or reuses a task and resets it from the component's current
 * state. Each display refresh calls frameStep, which moves bounds and alpha along an eased curve;
 * once nothing changes, it snaps to the target and clears running. The timer then deletes finished
 * tasks, which runs their onEnd, and announces them. Cancelling deletes every task at once.
 */
namespace juce
{
const String ZrVBlankComponentAnimator::animationStartMessage { "AnimStart" };
const String ZrVBlankComponentAnimator::animationEndMessage { "AnimEnd" };
const String ZrVBlankComponentAnimator::animationCancelledMessage { "AnimCancelled" };
const String ZrVBlankComponentAnimator::animationAllCancelledMessage { "AnimAllCancelled" };
const String ZrVBlankComponentAnimator::animationSequenceStartMessage { "AnimSequenceStart" };
const String ZrVBlankComponentAnimator::animationSequenceEndMessage { "AnimSequenceEnd" };

namespace
{
constexpr int reapIntervalMs = 100;

// Builds "prefix: name"; if the component is already gone, the text after the colon is empty.
String messageFor (const String& prefix, const Component* component)
{
    return prefix + ": " + (component != nullptr ? component->getName() : String());
}
} // namespace

//==============================================================================
ZrVBlankComponentAnimator::InternalAnimationTask::InternalAnimationTask (Component& c,
                                                                         std::function<void()> start,
                                                                         std::function<void()> end)
    : component (&c), onStart (std::move (start)), onEnd (std::move (end))
{
    c.addComponentListener (this);
}

// Deleting a task runs onEnd first, then detaches the refresh and drops the proxy, whose
// destructor shows the component again.
ZrVBlankComponentAnimator::InternalAnimationTask::~InternalAnimationTask()
{
    if (onEnd)
        onEnd();

    vblank = {};
    proxy.reset();

    if (auto* c = component.getComponent())
        c->removeComponentListener (this);
}

void ZrVBlankComponentAnimator::InternalAnimationTask::componentBeingDeleted (Component& c)
{
    // No display refresh reaches the task any more: it ends here, and the
    // next reap removes it.
    vblank = {};
    c.removeComponentListener (this);
    proxy.reset();
    running = false;
}

void ZrVBlankComponentAnimator::InternalAnimationTask::reset (const Rectangle<int>& bounds, float targetAlpha, int ms,
                                                              bool useProxy, double newStartSpeed, double newEndSpeed,
                                                              bool animateBounds, bool updateVisibility)
{
    auto* c = component.getComponent();

    if (c == nullptr)
        return;

    msElapsed = 0;
    // At least 1 ms, so the progress t = msElapsed / msTotal never divides by zero.
    msTotal = jmax (1, ms);
    lastProgress = 0.0;
    destination = bounds;
    destAlpha = targetAlpha;

    isMoving = animateBounds && bounds != c->getBounds();
    isChangingAlpha = ! approximatelyEqual (targetAlpha, c->getAlpha());

    left = c->getX();
    top = c->getY();
    right = c->getRight();
    bottom = c->getBottom();
    alpha = c->getAlpha();

    // Scales the speeds so the eased curve ends at 1. Speeds 0 and 0 give k = 2, and the curve is
    // 2t² followed by its mirror. Speeds 1 and 1 give k = 1, and progress equals t.
    const auto k = 4.0 / (newStartSpeed + newEndSpeed + 2.0);
    startSpeed = jmax (0.0, newStartSpeed * k);
    midSpeed = k;
    endSpeed = jmax (0.0, newEndSpeed * k);

    proxy.reset();

    if (useProxy)
        proxy = std::make_unique<ZrProxyComponent> (*c);

    // Without a proxy the component is shown so a fade can be seen; with one it stays hidden
    // behind the snapshot.
    if (updateVisibility)
        c->setVisible (proxy == nullptr);
}

// Two quadratics meeting at t = 0.5. With the speeds reset makes from 0 and 0 (0, 2, 0):
// easing(0.25) = 0.125, easing(0.5) = 0.5 and easing(1) = 1.
double ZrVBlankComponentAnimator::InternalAnimationTask::easing (double t) const noexcept
{
    if (t < 0.5)
        return t * (startSpeed + t * (midSpeed - startSpeed));

    t -= 0.5;
    return 0.5 * (startSpeed + 0.5 * (midSpeed - startSpeed)) + t * (midSpeed + t * (endSpeed - midSpeed));
}

void ZrVBlankComponentAnimator::InternalAnimationTask::frameStep (uint32 nowMs)
{
    // Time comes from the clock difference, so a late refresh covers all the time since the
    // previous one.
    const auto elapsed = (int) (nowMs - lastTimeMs);
    lastTimeMs = nowMs;

    // With a proxy only the snapshot moves; finish places the hidden component.
    Component* target = proxy != nullptr ? static_cast<Component*> (proxy.get()) : component.getComponent();

    if (target != nullptr)
    {
        msElapsed += elapsed;
        const auto t = msElapsed / (double) msTotal;

        if (t >= 0.0 && t < 1.0)
        {
            const auto progress = easing (t);
            // Each step is a fraction of the remaining distance, so positions need no record of
            // the start. Going from progress 0.5 to 0.75 gives delta 0.5, and each edge moves
            // halfway to the target.
            const auto delta = (progress - lastProgress) / (1.0 - lastProgress);
            lastProgress = progress;

            if (delta < 1.0)
            {
                auto busy = false;
                const WeakReference<InternalAnimationTask> self (this);

                if (isMoving)
                {
                    left += (destination.getX() - left) * delta;
                    top += (destination.getY() - top) * delta;
                    right += (destination.getRight() - right) * delta;
                    bottom += (destination.getBottom() - bottom) * delta;

                    const Rectangle<int> newBounds (roundToInt (left), roundToInt (top),
                                                    roundToInt (right - left), roundToInt (bottom - top));

                    // Once rounding reaches the target, no bounds are set here; finish places the
                    // component exactly.
                    if (newBounds != destination)
                    {
                        target->setBounds (newBounds);
                        busy = true;
                    }
                }

                // Moving the target may have run code that ended this task.
                if (self == nullptr)
                    return;

                if (isChangingAlpha)
                {
                    alpha += (destAlpha - alpha) * delta;
                    target->setAlpha ((float) alpha);
                    busy = true;
                }

                if (busy)
                {
                    running = true;

                    if (auto* c = component.getComponent())
                        c->repaint();

                    return;
                }
            }
        }
    }

    // Reached when t has left [0, 1) or nothing changed this frame. The task snaps to its target
    // and stops running, and the next reap deletes it.
    finish();

    if (auto* c = component.getComponent())
        c->repaint();
}

void ZrVBlankComponentAnimator::InternalAnimationTask::finish()
{
    if (auto* c = component.getComponent())
    {
        c->setAlpha (destAlpha);

        if (isMoving)
            c->setBounds (destination);

        // The snapshot goes first, as it would show the component again;
        // a component faded out through a proxy stays hidden.
        if (proxy != nullptr)
        {
            proxy.reset();
            c->setVisible (destAlpha > 0.0f);
        }
    }

    running = false;
}

//==============================================================================
ZrVBlankComponentAnimator::ZrVBlankComponentAnimator() = default;

ZrVBlankComponentAnimator::~ZrVBlankComponentAnimator()
{
    cancelAllAnimations();
}

void ZrVBlankComponentAnimator::animateComponent (Component* component, const Rectangle<int>* targetBounds,
                                                  float targetAlpha, int ms, bool useProxy, double startSpeed,
                                                  double endSpeed, std::function<void()> onStart,
                                                  std::function<void()> onEnd)
{
    if (component == nullptr)
        return;

    const auto noCallbacks = ! onStart && ! onEnd;
    auto* task = findTaskFor (component);

    if (task == nullptr)
    {
        // A new task runs onStart at once and counts time from now, so the first refresh sees only
        // the time since this call.
        task = new InternalAnimationTask (*component, onStart, std::move (onEnd));

        if (task->onStart)
            task->onStart();

        task->lastTimeMs = Time::getMillisecondCounter();
        // The refresh callback holds the task weakly and checks the list, so a task already
        // removed or deleted is never stepped.
        task->vblank = VBlankAttachment (component, [this, t = WeakReference<InternalAnimationTask> (task)] {
            if (t != nullptr && tasks.contains (t.get()))
                t->frameStep (Time::getMillisecondCounter());
        });
        tasks.add (task);
        sendActionMessage (messageFor (animationStartMessage, component));
    }
    else
    {
        // The earlier end callback is dropped without being called.
        task->onEnd = std::move (onEnd);
    }

    // Explicit bounds always update visibility; a fade that keeps the bounds does so only when no
    // callbacks were given.
    if (targetBounds != nullptr)
        task->reset (*targetBounds, targetAlpha, ms, useProxy, startSpeed, endSpeed, true, true);
    else
        task->reset (component->getBounds(), targetAlpha, ms, useProxy, startSpeed, endSpeed, false, noCallbacks);

    // The reap timer runs while tasks exist; removeFinishedTasks stops it once the list is empty.
    if (! isTimerRunning())
        startTimer (reapIntervalMs);
}

void ZrVBlankComponentAnimator::animateComponent (Component* component, const Rectangle<int>& targetBounds,
                                                  float targetAlpha, int ms, bool useProxy, double startSpeed,
                                                  double endSpeed)
{
    // A local copy provides the address for the pointer overload.
    const auto bounds = targetBounds;
    animateComponent (component, &bounds, targetAlpha, ms, useProxy, startSpeed, endSpeed, {}, {});
}

void ZrVBlankComponentAnimator::cancelAllAnimations (bool, bool)
{
    // Taken out of the list first: an onEnd that animates again starts
    // from an empty list.
    auto cancelled = std::move (tasks);
    tasks.clear();

    // Removing from the owned array deletes each task, newest first; each destructor runs its
    // onEnd and drops its proxy.
    for (int i = cancelled.size(); --i >= 0;)
        cancelled.remove (i);

    stopTimer();
}

ZrVBlankComponentAnimator::InternalAnimationTask* ZrVBlankComponentAnimator::findTaskFor (Component* component) const
{
    // Searches from the end, so the newest task for the component wins.
    for (int i = tasks.size(); --i >= 0;)
        if (tasks.getUnchecked (i)->component.getComponent() == component)
            return tasks.getUnchecked (i);

    return nullptr;
}

void ZrVBlankComponentAnimator::stepAllFrames (uint32 nowMs)
{
    // Walks a copy of the list, since a step can run code that adds or removes tasks; contains
    // skips tasks removed in the meantime.
    for (auto* task : Array<InternalAnimationTask*> (tasks.begin(), tasks.size()))
        if (tasks.contains (task))
            task->frameStep (nowMs);
}

void ZrVBlankComponentAnimator::removeFinishedTasks()
{
    for (auto* task : Array<InternalAnimationTask*> (tasks.begin(), tasks.size()))
    {
        if (! tasks.contains (task) || task->running)
            continue;

        // The name is read while the task still exists.
        const auto message = messageFor (animationEndMessage, task->component.getComponent());
        // Removed without deleting, so the list no longer holds the task when onEnd runs inside
        // delete.
        tasks.removeObject (task, false);
        delete task; // runs its onEnd before the message goes out
        sendActionMessage (message);
    }

    if (tasks.isEmpty())
        stopTimer();
}

void ZrVBlankComponentAnimator::timerCallback()
{
    removeFinishedTasks();
}
} // namespace juce
