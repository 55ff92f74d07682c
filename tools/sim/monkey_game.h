#pragma once

#include "sim/batch.h"

namespace sim {

// Starts a new app from nothing and lets a monkey loose on it for ten minutes: on every screen,
// popup and prompt, in training and online. Quitting that the monkey confirmed starts the app
// again. Throws a Failure when a routine fails, when the app quits unasked, when it shows the same
// screens for a minute in which back was pressed five times, or when its scene keeps growing.
void PlayMonkeyGame(BatchGame& game);

}  // namespace sim
