#pragma once

#include <stdexcept>
#include <string>

#include "core/rules/player_position.h"

namespace baloot {

// A seat answered a bid or a card that it was not offered.
class InvalidActionException : public std::runtime_error {
public:
    InvalidActionException(PlayerPosition player, const std::string& message)
        : std::runtime_error(message), player(player) {}

    PlayerPosition Player() const { return player; }

private:
    PlayerPosition player;
};

}  // namespace baloot
