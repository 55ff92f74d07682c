#pragma once

#include <cstdint>

#include "core/seats/i_player_manager.h"

namespace sim {

// Four seats that choose among the legal answers at random, and pass often enough for every
// contract, every raise and deals without a contract to occur.
//
// Each answer, and each deal's shuffle, follows from the seed and the situation alone. So a game
// goes the same way from whichever snapshot it is resumed, and from whichever seat it is seen.
baloot::Seats RandomSeats(std::uint64_t seed);

}  // namespace sim
