#pragma once

#include "core/rules/contract.h"

namespace baloot {

// Whether a Sun or Ashkal contract may be doubled: only when the team of its original bidder has
// 100 game points or more and the other team has not.
bool IsDoubleAllowed(const Contract& contract, const PerTeam<int>& gameScore);

// The bidding of one deal, as a value: who speaks, what may be said, and what a bid changes.
// A new one needs its first four fields; a resumed one takes the rest from a snapshot.
struct Auction {
    PlayerPosition firstPlayer = PlayerPosition::SOUTH;
    PlayerPosition currentPlayer = firstPlayer;
    Card trumpCard{};  // The revealed card.
    PerTeam<int> gameScore{};

    Contract contract{};
    int passesLeft = kPassesInADeal;  // Before the bidding ends or moves to its next stage.
    bool isFirstRound = true;
    bool chooseHokomMode = false;  // The current seat has just raised and speaks again.
    bool isDoubleAllowed = false;  // The doubling window of a no-trump contract is open.
    bool isDoubleOffered = false;  // The last seat could have doubled a no-trump contract.
    bool isBiddingOver = false;

    // What the current seat may say.
    BidList AllowedBids() const;

    // Whether Place takes the bid: an allowed one, or NOBID from a seat with nothing but PASS.
    bool Accepts(BidType bid) const;

    // Applies the current seat's bid, which must be accepted, and moves on to the next turn.
    void Place(BidType bid);

    // What the deal is played under; not available when everybody passed. A Sun or Ashkal bid over
    // another seat's bid makes its bidder the owner of the contract.
    Contract FinalContract() const;
};

}  // namespace baloot
