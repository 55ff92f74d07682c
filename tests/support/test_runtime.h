#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/file_store.h"

namespace support {

// A bare device on a virtual clock, with its files in memory.
struct TestRuntime {
    static constexpr float kFrame = 0.02F;

    explicit TestRuntime(std::uint64_t seed = 1) : runtime(clock, files, seed) {}

    void Step() {
        clock.Advance(kFrame);
        runtime.RunFrame(kFrame);
    }

    void Advance(float seconds) {
        for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) Step();
    }

    // Adds a T to a new scene object.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return runtime.Scene().CreateChild("Test").Add<T>(std::forward<Args>(args)...);
    }

    engine::ManualClock clock;
    engine::MemoryFileStore files;
    engine::Runtime runtime;
    // The messages of the errors that ended routines.
    std::vector<std::string> failures;
    engine::Subscription recording = runtime.GetScheduler().onFailure.Subscribe(
        [this](const std::string& message) { failures.push_back(message); });
};

}  // namespace support
