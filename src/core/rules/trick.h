#pragma once

#include "core/rules/cards_collection.h"
#include "core/rules/contract.h"
#include "core/rules/player_position.h"

namespace baloot {

// The cards on the table, in the order in which they were played.
class Trick : public CardsCollection {
public:
    Trick() = default;
    Trick(const baloot::Contract& contract, PlayerPosition firstPlayer)
        : Contract(contract), FirstPlayer(firstPlayer) {}

    // The seat whose card is winning so far; the leader while the trick is empty.
    PlayerPosition WinnerPlayer() const;

    bool operator==(const Trick&) const = default;

    baloot::Contract Contract;
    PlayerPosition FirstPlayer = PlayerPosition::SOUTH;
};

// The place of the winning card among the cards of a trick; 0 when there are none.
int WinningCardIndex(const CardsCollection& trickCards, ContractType contractType);

}  // namespace baloot
