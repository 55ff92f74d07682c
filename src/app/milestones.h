#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/event.h"
#include "engine/runtime/runtime.h"

namespace baloot {

// Prints one line when each point of a start is first drawn, so that the start can be timed and
// driven from outside: "first frame", "sign-in screen" and "home screen" (each shown, with nothing
// busy over it, so that it takes taps), "leaderboard", "settings", "table", "turn timer" (a seat's
// bar drains at the table) and "own turn" (the user's own bar drains), each followed by " drawn at
// T ms", T being the time of the system's monotonic clock. It only watches.
class Milestones {
public:
    // `presented` is raised after each frame that reached the screen.
    Milestones(const engine::Runtime& runtime, engine::Event<>& presented, std::FILE* output);

private:
    struct Milestone {
        const char* name;
        std::function<bool()> reached;
        bool printed = false;
    };

    void Check();

    std::FILE* output;
    std::vector<Milestone> milestones;
    engine::Subscription watching;
};

}  // namespace baloot
