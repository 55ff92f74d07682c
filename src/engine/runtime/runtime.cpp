/*
 * Drives a device frame by frame and tells its host how long it may sleep in between. RunFrame
 * goes from component steps to waiting routines and frees destroyed objects last, so pointers to
 * them hold until then. Services are found by type key in a list that provided objects and shared
 * state both use.
 */
#include "engine/runtime/runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/component.h"

namespace engine {
namespace {

// After a long stall the fixed steps do not race to catch up on all of it.
constexpr std::uint64_t kMostFixedStepsPerFrame = 25;

}  // namespace

void detail::ThrowMissing(const char* what) {
    throw std::logic_error(std::string("missing on this device: ") + what);
}

Runtime::Runtime(const Clock& clock, FileStore& files, std::uint64_t seed)
    : clock(clock),
      files(files),
      random(seed),
      scene(std::make_shared<SceneObject>(*this, "Scene")) {}

// Routines stop while the scene still stands, then the scene is destroyed and its attachments are
// freed. Shared state goes last, newest first, since later state may use earlier state.
Runtime::~Runtime() {
    for (std::size_t i = 0; i < components.size(); ++i) {  // NOLINT(modernize-loop-convert)
        components[i]->StopRoutines();
    }
    scene->Destroy();
    ReleaseRetired();
    while (!sharedState.empty()) sharedState.pop_back();
}

void Runtime::RunFrame(float seconds) {
    onBetweenFrames.Raise();
    frameTime = seconds;
    scheduler.BeginFrame(seconds);
    RunFirstFrames();

    // The count comes from the total time, so fractions carry over: at 0.05 s 2 steps are due, and
    // at 0.07 s 1 more. The full count is stored even when capped: a first frame of 1.01 s has 50
    // due, runs 25 and drops the rest.
    const auto due = static_cast<std::uint64_t>(Time() / kFixedStep);
    const auto steps = std::min(due - std::exchange(fixedStepsRun, due), kMostFixedStepsPerFrame);
    for (std::uint64_t i = 0; i < steps; ++i) {
        RunStep(&Component::wantsFixedSteps, &Component::OnFixedStep);
    }
    RunStep(&Component::wantsFrames, &Component::OnFrame);

    scheduler.WakeDue();
    scheduler.WakeForEndOfFrame();
    onFrameEnd.Raise();
    ReleaseRetired();
}

double Runtime::SecondsUntilWork() {
    if (!AllComponentsRest()) return 0;
    double seconds = scheduler.SecondsUntilDue();
    onWorkDue.Raise(seconds);
    return std::max(seconds, 0.0);
}

bool Runtime::AllComponentsRest() const {
    return std::ranges::all_of(components, [](const Component* component) {
        if (!component->enabled) return true;
        const bool steps = component->wantsFrames || component->wantsFixedSteps;
        // A component still waiting for its first frame keeps the device awake.
        return component->hadFirstFrame && (!steps || component->IsResting());
    });
}

// A step may add components, so these loops go by index.
// NOLINTBEGIN(modernize-loop-convert)
void Runtime::RunFirstFrames() {
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (!component.enabled || component.hadFirstFrame) continue;
        component.hadFirstFrame = true;
        component.OnFirstFrame();
    }
}

void Runtime::RunStep(bool Component::*wanted, void (Component::*step)()) {
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        // A component enabled during this frame's steps has had no first frame yet, so it waits
        // for the next frame.
        if (component.*wanted && component.enabled && component.hadFirstFrame) (component.*step)();
    }
}
// NOLINTEND(modernize-loop-convert)

void Runtime::ReleaseRetired() {
    // Releasing attachments may destroy more objects, which land in retired again, hence the loop.
    // The component list is pruned before the memory behind its pointers goes.
    while (!retired.empty()) {
        std::erase_if(components, [](Component* each) { return each->Object().IsDestroyed(); });
        for (const auto& object : std::exchange(retired, {})) object->ReleaseAttachments();
    }
}

void Runtime::Register(detail::TypeKey key, void* service) {
    // An older entry goes first, so providing again replaces it and null only withdraws.
    std::erase_if(services, [key](const auto& entry) { return entry.first == key; });
    if (service != nullptr) services.emplace_back(key, service);
}

void* Runtime::Lookup(detail::TypeKey key) const {
    for (const auto& [each, service] : services) {
        if (each == key) return service;
    }
    return nullptr;
}

}  // namespace engine
