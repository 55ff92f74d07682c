#pragma once

#include <cstdint>

#include "core/flow/match_link.h"
#include "core/rules/auction.h"
#include "core/rules/deal_play.h"

// What a move from the room counts as. Peers are not trusted: a move that the rules forbid is
// dropped, and the plainest legal one takes its turn. That depends only on what all devices share,
// so the table goes on and stays whole.
namespace baloot {

// The substitute is shuffled from `seed`.
CardsCollection AcceptedDeck(const TableMove& move, std::uint64_t seed);

// The substitute is a pass, or else the first allowed bid.
BidType AcceptedBid(const TableMove& move, const Auction& auction);

// The substitute is the lowest allowed card. Of a legal play's projects and baloot, only what the
// hand bears out is kept.
PlayAction AcceptedPlay(const TableMove& move, const DealPlay& play);

}  // namespace baloot
