/*
 * Reports the points of a start by asking the shell after each presented frame. The constructor
 * pairs each name with a test on the runtime and subscribes Check, which runs the tests still open
 * and prints a line for those that now hold. The tests refer to the runtime, so it must outlive
 * this object.
 */
#include "app/milestones.h"

#include <fmt/core.h>

#include <chrono>

#include "shell/ui_manager.h"

namespace baloot {
namespace {

bool Shows(const engine::Runtime& runtime, Screens screen) {
    const auto* shell = runtime.Find<UIManager>();
    // Without a UIManager no screen counts as shown, and the test is tried again after the next
    // frame.
    return shell != nullptr && shell->IsShown(screen);
}

// The same clock as CLOCK_MONOTONIC, which a measuring program reads before it starts this one.
double MonotonicMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

}  // namespace

Milestones::Milestones(const engine::Runtime& runtime, engine::Event<>& presented,
                       std::FILE* output)
    : output(output),
      milestones({
          {"first frame", [] { return true; }},
          {"sign-in screen",
           [&runtime] {
               return Shows(runtime, Screens::LANGUAGE) && !Shows(runtime, Screens::BUSY);
           }},
          {"home screen",
           [&runtime] { return Shows(runtime, Screens::HOME) && !Shows(runtime, Screens::BUSY); }},
          {"leaderboard", [&runtime] { return Shows(runtime, Screens::LEADERBOARD); }},
          {"settings", [&runtime] { return Shows(runtime, Screens::SETTINGS); }},
          {"table", [&runtime] { return Shows(runtime, Screens::GAME); }},
          {"turn timer",
           [&runtime] {
               const auto* shell = runtime.Find<UIManager>();
               return shell != nullptr && shell->TurnTimerRuns();
           }},
          {"own turn",
           [&runtime] {
               const auto* shell = runtime.Find<UIManager>();
               return shell != nullptr && shell->OwnTurnTimerRuns();
           }},
      }),
      watching(presented.Subscribe([this] { Check(); })) {}

void Milestones::Check() {
    for (Milestone& milestone : milestones) {
        // A printed milestone is not tested again, so reopening the table prints nothing more.
        if (milestone.printed || !milestone.reached()) continue;
        milestone.printed = true;
        fmt::print(output, "{} drawn at {:.3f} ms\n", milestone.name, MonotonicMilliseconds());
        // Pushes the line out at once, so that a reader at a pipe need not wait for a full buffer.
        std::fflush(output);
    }
}

}  // namespace baloot
