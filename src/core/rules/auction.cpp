/*
 * Runs the bidding of a deal as a small state machine over Auction. Place takes a snapshot of the
 * turn, asks the contract for the bids it leaves open, and then sends a pass to CountPass and any
 * other bid to TakeBid. The passes left decide when the bidding ends or its doubling window opens,
 * and each bid that is not a pass sets them anew. A caller checks Accepts before Place, and reads
 * FinalContract once isBiddingOver is set.
 */
#include "core/rules/auction.h"

namespace baloot {
namespace {

// With 120 against 80 the team at 120 may be doubled; with 120 against 100 it may not.
constexpr int kScoreThatInvitesADouble = 100;
constexpr int kOtherSeats = kSeatCount - 1;

BidTurn TurnOf(const Auction& auction) {
    return {.myPosition = auction.currentPlayer,
            .passesLeft = auction.passesLeft,
            .playerPriority = StepsBetween(auction.firstPlayer, auction.currentPlayer),
            .trumpCard = auction.trumpCard,
            .isDoubleAllowed = auction.isDoubleAllowed,
            .askHokomMode = auction.chooseHokomMode};
}

bool IsRaise(BidType bid) {
    return bid == BidType::DOUBLE || bid == BidType::THREE || bid == BidType::FOUR ||
           bid == BidType::GAHWA;
}

ContractType TypeNamedBy(BidType bid, Card trumpCard) {
    switch (bid) {
        case BidType::CONFIRM:
            // Confirming after a revealed 10♥ gives HEARTS.
            return SuitContract(trumpCard.Suit);
        case BidType::SUN:
            return ContractType::SUN;
        case BidType::ASHKAL:
            return ContractType::ASHKAL;
        case BidType::HOKOM:
            return ContractType::HOKOM;
        case BidType::SHOKOM:
            return ContractType::SHOKOM;
        case BidType::CHOOSE:
            return ContractType::CHOOSE;
        default:
            // This holds for suit bids alone: DOUBLE is 7, which is HOKOM among the contracts, so
            // TakeBid sorts out the raises first.
            return static_cast<ContractType>(bid);  // A suit has the same number in both.
    }
}

// A no-trump bid over a standing bid only challenges it, so that its bidder may still answer.
Contract Named(const Contract& standing, BidType bid, const BidTurn& turn) {
    Contract named = Contract::BidBy(turn.myPosition, TypeNamedBy(bid, turn.trumpCard));
    if (IsNoTrumpContract(named.Type) && standing.Type != ContractType::NONE) {
        named.OriginalBidder = standing.OriginalBidder;
        named.BidChallenger = turn.myPosition;
    }
    // The ladder compares later claims with this priority, because only a seat that speaks earlier
    // may take the contract.
    named.PlayerPriority = turn.playerPriority;
    named.IsFirstRound = standing.IsFirstRound;
    return named;
}

bool IsTakenOver(const Contract& contract) {
    // A double also writes BidChallenger, but the doubler does not own the contract, so a doubled
    // one is left out.
    return IsNoTrumpContract(contract.Type) && contract.IsChallenged() && !contract.IsDoubled;
}

// Whoever took a no-trump contract from its first bidder is the one who plays it.
PlayerPosition OwnerOf(const Contract& contract) {
    return IsTakenOver(contract) ? contract.BidChallenger : contract.OriginalBidder;
}

Contract Raised(const Contract& standing, BidType raise, PlayerPosition seat) {
    // The owner is settled before the challenger is overwritten. If a seat took its partner's Sun
    // and an opponent doubles, the taker becomes OriginalBidder and the opponent BidChallenger.
    Contract raised = Contract::BidBy(OwnerOf(standing), standing.Type);
    raised.BidChallenger = raise == BidType::DOUBLE ? seat : standing.BidChallenger;
    raised.IsDoubled = raise == BidType::DOUBLE;
    raised.IsThree = raise == BidType::THREE;
    raised.IsFour = raise == BidType::FOUR;
    raised.IsGahwa = raise == BidType::GAHWA;
    return raised;
}

// A seat that was not asked never ends the bidding as a bidder who passes does, and it is allowed
// one turn more.
void CountPass(Auction& auction, bool wasAsked) {
    --auction.passesLeft;
    // Passes that run out on a no-trump contract may open the doubling window instead of ending
    // the bidding. The flag keeps it from opening twice.
    if (auction.passesLeft <= 0 && !auction.isDoubleAllowed &&
        IsDoubleAllowed(auction.contract, auction.gameScore)) {
        auction.isDoubleAllowed = true;
        auction.passesLeft = kOtherSeats;
    } else if (wasAsked) {
        auction.isBiddingOver =
            auction.passesLeft <= 0 || auction.currentPlayer == auction.contract.OriginalBidder;
    } else {
        // When the count falls from 1 to 0, an asked seat's pass ends the bidding, but an unasked
        // one leaves it open until the count is -1.
        auction.isBiddingOver = auction.passesLeft < 0;
    }
    // This is the same boundary at which the contract's own IsFirstRound turns false on the next
    // turn.
    if (!auction.contract.IsAvailable && auction.passesLeft == kSeatCount) {
        auction.isFirstRound = false;
    }
}

void TakeBid(Auction& auction, BidType bid, const BidTurn& turn) {
    if (IsRaise(bid)) {
        auction.contract = Raised(auction.contract, bid, turn.myPosition);
    } else if (bid == BidType::LOCKED || bid == BidType::OPEN) {
        auction.contract.IsLocked = bid == BidType::LOCKED;
    } else {
        auction.contract = Named(auction.contract, bid, turn);
    }
    // A trump bid that is not settled yet has to come back round to its bidder.
    const bool returnsToBidder = bid == BidType::HOKOM || bid == BidType::SHOKOM;
    // After the other seats pass, kSeatCount leaves one turn for the bidder to settle the suit,
    // while kOtherSeats leaves none.
    auction.passesLeft = returnsToBidder ? kSeatCount : kOtherSeats;
}

}  // namespace

bool IsDoubleAllowed(const Contract& contract, const PerTeam<int>& gameScore) {
    if (!IsNoTrumpContract(contract.Type)) return false;
    const Team bidders = TeamOf(contract.OriginalBidder);
    return gameScore[bidders] >= kScoreThatInvitesADouble &&
           gameScore[Opponents(bidders)] < kScoreThatInvitesADouble;
}

BidList Auction::AllowedBids() const {
    // Asking for the bids may update the contract's IsFirstRound, so this const method asks a
    // copy.
    return Contract(contract).GetAvailableBidsAfterThisContract(TurnOf(*this));
}

bool Auction::Accepts(BidType bid) const {
    const BidList allowedBids = AllowedBids();
    // The ladder never lists NOBID, so it is matched against a list of PASS alone.
    return bid == BidType::NOBID ? IsPassOnly(allowedBids) : Offers(allowedBids, bid);
}

void Auction::Place(BidType bid) {
    const BidTurn turn = TurnOf(*this);
    // This call updates the real contract's round, which Named then copies, so it must come before
    // the bid is applied.
    const BidList allowedBids = contract.GetAvailableBidsAfterThisContract(turn);
    isDoubleOffered = IsNoTrumpContract(contract.Type) && Offers(allowedBids, BidType::DOUBLE);

    if (bid == BidType::PASS || bid == BidType::NOBID) {
        CountPass(*this, bid == BidType::PASS);
    } else {
        TakeBid(*this, bid, turn);
    }

    chooseHokomMode = bid == BidType::DOUBLE || bid == BidType::FOUR;
    // The seat keeps the turn after DOUBLE or FOUR, to say LOCKED or OPEN in a suit contract, and
    // after CHOOSE, to name its suit.
    if (!chooseHokomMode && bid != BidType::CHOOSE) currentPlayer = NextPosition(currentPlayer);
}

Contract Auction::FinalContract() const {
    return IsTakenOver(contract) ? Contract::BidBy(OwnerOf(contract), contract.Type) : contract;
}

}  // namespace baloot
