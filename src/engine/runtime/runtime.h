#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/runtime/clock.h"
#include "engine/runtime/event.h"
#include "engine/runtime/random.h"
#include "engine/runtime/scheduler.h"
#include "engine/runtime/type_key.h"

namespace engine {

class Component;
class FileStore;
class SceneObject;

namespace detail {
[[noreturn]] void ThrowMissing(const char* what);
}

// One device: its frame loop, its scene, and all state that is class-wide on it. Runtimes share
// nothing, so a process can hold many. The clock, the files and whatever is provided from outside
// must outlive the runtime.
class Runtime {
public:
    static constexpr float kFixedStep = 0.02F;

    Runtime(const Clock& clock, FileStore& files, std::uint64_t seed);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // Raised between frames, before the next one begins: the place to hand over I/O results.
    Event<> onBetweenFrames;
    // Raised last in a frame, after the routines that waited for its end.
    Event<> onFrameEnd;
    // Raised by SecondsUntilWork for work outside the scene that comes due on its own, such as the
    // network's timers: a handler lowers the seconds to when its own comes.
    Event<double&> onWorkDue;

    // First frames, fixed steps, per-frame work, due routines and calls, then the end of the frame.
    void RunFrame(float seconds);
    float FrameTime() const { return frameTime; }
    // Seconds of frame time from the end of the last frame until the device has work again: 0
    // while a component works every frame or a routine waits for the next one, infinity while only
    // input or the outside can give it any. A host may sleep that long.
    double SecondsUntilWork();
    // The sum of all frame times, in seconds.
    double Time() const { return scheduler.Time(); }
    std::uint64_t FrameCount() const { return scheduler.Frame(); }

    const Clock& GetClock() const { return clock; }
    FileStore& Files() const { return files; }
    Random& GetRandom() { return random; }
    Scheduler& GetScheduler() { return scheduler; }

    SceneObject& Scene() const { return *scene; }
    // Grows with every change of the scene's shape, and with whatever else is marked.
    std::uint64_t SceneRevision() const { return sceneRevision; }
    void MarkSceneChanged() { ++sceneRevision; }

    // Makes an object, which the caller keeps owning, the device's T.
    template <class T>
    void Provide(std::type_identity_t<T>& service) {
        Register(detail::KeyOf<T>(), &service);
    }

    template <class T>
    void Withdraw() {
        Register(detail::KeyOf<T>(), nullptr);
    }

    template <class T>
    T* Find() const {
        return static_cast<T*>(Lookup(detail::KeyOf<T>()));
    }

    // It is a logic error when no T was provided.
    template <class T>
    T& Use() const {
        if (T* service = Find<T>()) return *service;
        detail::ThrowMissing(__PRETTY_FUNCTION__);
    }

    // The device's T, made on first use as T(runtime) or T(). It outlives the scene.
    template <class T>
    T& Shared() {
        if (T* state = Find<T>()) return *state;
        std::shared_ptr<T> made;
        if constexpr (!std::is_aggregate_v<T> && std::is_constructible_v<T, Runtime&>) {
            made = std::make_shared<T>(*this);
        } else {
            made = std::make_shared<T>();
        }
        sharedState.push_back(made);
        Provide<T>(*made);
        return *made;
    }

private:
    friend class Component;
    friend class SceneObject;

    void Register(detail::TypeKey key, void* service);
    void* Lookup(detail::TypeKey key) const;
    void RunFirstFrames();
    void RunStep(bool Component::*wanted, void (Component::*step)());
    bool AllComponentsRest() const;
    void ReleaseRetired();

    const Clock& clock;
    FileStore& files;
    Random random;
    Scheduler scheduler;
    std::vector<std::pair<detail::TypeKey, void*>> services;
    std::vector<std::shared_ptr<void>> sharedState;
    std::vector<Component*> components;
    std::vector<std::shared_ptr<SceneObject>> retired;
    std::shared_ptr<SceneObject> scene;
    std::uint64_t sceneRevision = 0;
    std::uint64_t fixedStepsRun = 0;
    float frameTime = 0;
};

}  // namespace engine
