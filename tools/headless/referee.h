#pragma once

#include "headless/random_game.h"

namespace sim {

// Goes through a whole game snapshot by snapshot, and throws a std::runtime_error at the first
// thing that cannot be: a card out of turn or not following suit, points that do not add up, a
// score that jumps, a game that ends too soon or too late.
void Referee(const GameRecord& record);

}  // namespace sim
