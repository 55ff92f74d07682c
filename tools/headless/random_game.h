#pragma once

#include <cstdint>
#include <vector>

#include "core/flow/game_state.h"

namespace sim {

// All that a finished game leaves behind.
struct GameRecord {
    std::vector<baloot::GameState> snapshots;
    baloot::PerTeam<int> score;
};

// Plays the seed's game between random seats. Throws std::runtime_error if it does not end.
GameRecord PlayRandomGame(std::uint64_t seed);

// Plays the rest of that game from one of its snapshots, on the device of the player who sat at
// `viewpoint`.
GameRecord ResumeRandomGame(std::uint64_t seed, baloot::GameState snapshot,
                            baloot::PlayerPosition viewpoint);

}  // namespace sim
