#pragma once

#include <string>

#include "core/rules/bid_type.h"
#include "core/rules/card.h"
#include "core/rules/player_position.h"

namespace baloot {

// Each seat may pass once in each of the two rounds.
inline constexpr int kPassesInADeal = 2 * kSeatCount;

// What the bid ladder needs to know about the turn.
struct BidTurn {
    PlayerPosition myPosition = PlayerPosition::SOUTH;
    int passesLeft = kPassesInADeal;
    int playerPriority = 0;        // 0 for the first seat to speak, 3 for the dealer.
    Card trumpCard{};              // The revealed card.
    bool isDoubleAllowed = false;  // The doubling window of a no-trump contract is open.
    bool askHokomMode = false;     // The seat has just raised and chooses LOCKED or OPEN.
};

// The standing bid and, once the bidding is over, what the deal is played under. The default value
// is no contract. At most one raise stands, because each replaces the one before.
struct Contract {
    // The card points of a whole deal with its last trick; without trumps they count twice.
    static constexpr int TrumpMaxPoints = 162;
    static constexpr int AllTrumpMaxPoints = 258;
    static constexpr int NoTrumpMaxPoints = 260;

    bool IsAvailable = false;
    ContractType Type = ContractType::NONE;
    PlayerPosition OriginalBidder = PlayerPosition::NONE;
    // The seat that doubled, or that bid Sun or Ashkal over a standing bid.
    PlayerPosition BidChallenger = PlayerPosition::NONE;
    bool IsDoubled = false;
    bool IsThree = false;
    bool IsFour = false;
    bool IsGahwa = false;
    bool IsLocked = false;   // Nobody may lead a trump while holding another card.
    int PlayerPriority = 0;  // Of the seat that made the standing bid.
    bool IsFirstRound = false;

    // A contract that nobody has challenged or raised.
    static constexpr Contract BidBy(PlayerPosition bidder, ContractType type) {
        return {.IsAvailable = true, .Type = type, .OriginalBidder = bidder};
    }

    bool IsChallenged() const { return BidChallenger != PlayerPosition::NONE; }

    // The bids open to a seat, in the order in which they are shown. While there is no contract,
    // this also notes in IsFirstRound which round the next bid will belong to.
    BidList GetAvailableBidsAfterThisContract(const BidTurn& turn);

    // Card points as game points. The winner of a close deal is rounded down sooner.
    int RoundPoints(int points, bool winner) const;

    // The same contract with its seats moved on by `steps` in the direction of play.
    Contract Turned(int steps) const;

    // Such as "Spades (doubled)".
    std::string ToString() const;

    bool operator==(const Contract&) const = default;
};

}  // namespace baloot
