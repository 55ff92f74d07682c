#pragma once

#include "core/rules/cards_collection.h"
#include "core/rules/player_position.h"
#include "sim/device.h"

// Sets the card table up by hand, with no game behind it, for states that a game seldom reaches.
namespace sim {

// Signs in and opens the table with four players at rest. Their ids are "SOUTH", "EAST" and so on.
void OpenEmptyTable(Device& device);

// Gives every seat its first `count` cards of a fixed deal, at once.
void DealFixedHands(Device& device, int count);
// In the order of dealing.
baloot::CardsCollection FixedHand(baloot::PlayerPosition seat, int count = baloot::kHandSize);

}  // namespace sim
