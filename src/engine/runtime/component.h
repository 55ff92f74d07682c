#pragma once

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/runtime/event.h"
#include "engine/runtime/routine_group.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scene_object.h"

namespace engine {

// An attachment with a life of its own. It is created when it is added, enabled while its object
// is active in the scene, and has its first frame before any other per-frame work. To let siblings
// find each other when they are enabled, add them all to an inactive object and then activate it.
class Component : public Attachment {
public:
    explicit Component(SceneObject& object);

    Runtime& GetRuntime() const { return Object().GetRuntime(); }
    float FrameTime() const { return GetRuntime().FrameTime(); }
    bool IsEnabled() const { return enabled; }

    template <class T>
    T& Use() const {
        return GetRuntime().Use<T>();
    }

    template <class T>
    T& Shared() const {
        return GetRuntime().Shared<T>();
    }

    template <class T>
    T& Sibling() const {
        if (T* sibling = Object().Find<T>()) return *sibling;
        detail::ThrowMissing(__PRETTY_FUNCTION__);
    }

    // Starts a routine that this component owns; it runs to its first wait before this returns.
    template <class T>
    auto Run(Task<T> task) {
        return routines.Run(std::move(task));
    }
    void StopRoutines() { routines.StopAll(); }

    RoutineHandle CallLater(float seconds, std::function<void()> call);
    void CancelCalls() { delayedCalls.StopAll(); }

    // Subscribes until this component is disabled. The handler is any callable, or a member
    // function of the derived class.
    template <class... Args>
    void Listen(Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> handler) {
        subscriptions.push_back(event.Subscribe(std::move(handler)));
    }

    template <class Self, class Method, class... Args>
    void Listen(Event<Args...>& event, Method Self::*method) {
        Listen(event, std::bind_front(method, static_cast<Self*>(this)));
    }

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    // A component that does not replace these two is not called again; do not call them from a
    // replacement.
    virtual void OnFrame() { wantsFrames = false; }
    virtual void OnFixedStep() { wantsFixedSteps = false; }
    // A component whose OnFrame and OnFixedStep would do nothing now, such as one of a hidden
    // screen, says so, and the device may sleep until a routine is due or input comes. Asked
    // between frames; the steps are called as before whenever frames run.
    virtual bool IsResting() const { return false; }
    virtual void OnDisabled() {}
    // Comes while everything else of the device still exists, which a destructor cannot count on.
    virtual void OnDestroyed() {}

private:
    friend class Runtime;

    void Attached() final;
    void ActivityChanged() final;
    void Detached() final;

    RoutineGroup routines;
    RoutineGroup delayedCalls;
    std::vector<Subscription> subscriptions;
    bool enabled = false;
    bool hadFirstFrame = false;
    bool wantsFrames = true;
    bool wantsFixedSteps = true;
};

}  // namespace engine
