/*
 * Drives a component's hooks from attachment to removal, with ActivityChanged calling OnEnabled or
 * OnDisabled only when the object's activity really differs from `enabled`.
 */
#include "engine/runtime/component.h"

namespace engine {

Component::Component(SceneObject& object)
    : Attachment(object),
      routines(object.GetRuntime().GetScheduler()),
      delayedCalls(object.GetRuntime().GetScheduler()) {}

RoutineHandle Component::CallLater(float seconds, std::function<void()> call) {
    return delayedCalls.CallLater(seconds, std::move(call));
}

void Component::Attached() {
    GetRuntime().components.push_back(this);
    OnCreated();
    ActivityChanged();
}

void Component::ActivityChanged() {
    if (enabled == Object().IsActiveInScene()) return;
    // Flipped before the hooks run, so a nested call with the same activity returns at once.
    enabled = !enabled;
    if (enabled) {
        OnEnabled();
    } else {
        subscriptions.clear();
        OnDisabled();
    }
}

void Component::Detached() {
    ActivityChanged();
    OnDestroyed();
    subscriptions.clear();
    StopRoutines();
    CancelCalls();
}

}  // namespace engine
