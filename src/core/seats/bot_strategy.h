#pragma once

#include "core/rules/hand.h"
#include "core/rules/trick.h"
#include "engine/runtime/random.h"

namespace baloot {

// PASS, or any of the bids where passing is not allowed.
BidType PassIfAllowed(const BidList& allowedBids, engine::Random& random);

// Any bid but a double or a treble, for when there is no revealed card to judge by.
BidType BlindBid(const BidList& allowedBids, engine::Random& random);

// A bot's bid while no other seat holds the contract, judged on its hand together with the
// revealed card. A bot never doubles or trebles.
BidType PlaceBid(const Hand& hand, const BidList& allowedBids, Card trumpCard,
                 engine::Random& random);

// A bot's card for the trick's next seat: the first that leaves its team winning whatever any one
// later seat answers from `hands`, or else its lowest.
Card SafeWinnerOrLowest(const CardsCollection& allowedCards, const Trick& trick,
                        const PerSeat<Hand>& hands);

}  // namespace baloot
