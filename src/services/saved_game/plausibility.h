#pragma once

#include "core/flow/game_state.h"
#include "core/rules/play_action.h"

namespace baloot {

// Each throws a platform::FormatError that names the fault, unless the value is one that a game
// can produce. What passes is safe to give to the deal flow.
void CheckPlausible(const GameState& state);
void CheckPlausible(const PlayAction& action);
void CheckWholeDeck(const CardsCollection& deck);

}  // namespace baloot
