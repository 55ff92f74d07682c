#pragma once

#include "sim/batch.h"

namespace sim {

// One game of `baloot-sim rules`: four random seats, with no shell and no network. It is refereed,
// every save is read back, and it is resumed once from a save and from a seat chosen by the seed.
void PlayRulesGame(BatchGame& game);

}  // namespace sim
