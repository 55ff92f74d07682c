#pragma once

#include "sim/batch.h"

namespace sim {

struct OnlineOptions {
    // From 1 to 4; 0 lets each game's seed choose.
    int humans = 0;
    bool faults = false;
};

// Whole devices play a classic game through the real server logic, by taps, from the stake popup
// back to the home screen. Throws a Failure for whatever a Referee objects to. It records the saved
// games of every device.
void PlayOnlineGame(BatchGame& game, const OnlineOptions& options);

}  // namespace sim
