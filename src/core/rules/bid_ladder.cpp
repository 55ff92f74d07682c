/*
 * Works out which bids a seat may make over the standing contract. The contract type gives a base
 * list, to which Ashkal and then the raises are added. That order matters, since DOUBLE is offered
 * only to a seat whose list is still PASS alone, and the LOCKED or OPEN question replaces the
 * whole list. Apart from the contract's IsFirstRound, nothing is changed.
 */
#include "core/rules/contract.h"

namespace baloot {
namespace {

// In the first round, a seat that speaks earlier may take a no-trump contract for itself.
bool MayClaimSun(const Contract& contract, const BidTurn& turn) {
    if (!contract.IsFirstRound || turn.isDoubleAllowed) return false;
    // Equal priority is refused too, so a seat cannot claim from itself: over a contract of
    // priority 2, only 0 and 1 qualify.
    if (turn.playerPriority >= contract.PlayerPriority) return false;
    // Once a contract is challenged, only its first bidder may answer.
    if (contract.IsChallenged()) return turn.myPosition == contract.OriginalBidder;
    // A Sun may be claimed even from a partner, an Ashkal only from an opponent.
    return contract.Type == ContractType::SUN ||
           PartnerOf(turn.myPosition) != contract.OriginalBidder;
}

BidList SuitsOtherThan(CardSuit revealed) {
    if (revealed == CardSuit::None) return {BidType::PASS};
    BidList bids;
    for (const CardSuit suit : kSuits) {
        // A revealed heart leaves CLUBS, DIAMONDS and SPADES, with no PASS, so the bidder must
        // name a suit.
        if (suit != revealed) bids.push_back(ToBidType(SuitContract(suit)));
    }
    return bids;
}

BidList BaseBids(const Contract& contract, const BidTurn& turn) {
    using enum BidType;
    if (!contract.IsAvailable) return {contract.IsFirstRound ? HOKOM : SHOKOM, SUN, PASS};

    const bool isBidder = turn.myPosition == contract.OriginalBidder;
    switch (contract.Type) {
        case ContractType::SUN:
        case ContractType::ASHKAL:
            return MayClaimSun(contract, turn) ? BidList{PASS, SUN} : BidList{PASS};
        case ContractType::HOKOM:
            // The bidder gets no PASS here: it must confirm the suit or turn to Sun.
            return isBidder ? BidList{CONFIRM, SUN} : BidList{SUN, PASS};
        case ContractType::SHOKOM:
            return isBidder ? BidList{CHOOSE, SUN} : BidList{SUN, PASS};
        case ContractType::CONFIRM:
            return {CLUBS, DIAMONDS, HEARTS, SPADES, SUN};
        case ContractType::CHOOSE:
            return SuitsOtherThan(turn.trumpCard.Suit);
        default:
            // Suit contracts end here, and the lone PASS is what lets AddRaises offer a double.
            return {PASS};
    }
}

// Ashkal is for the last two seats to speak, in the first round, and never on an Ace.
bool MayBidAshkal(const Contract& contract, const BidTurn& turn) {
    const bool speaksLate = turn.playerPriority >= kSeatCount / 2;
    if (!speaksLate || !contract.IsFirstRound) return false;
    if (turn.trumpCard.Type == CardType::Ace || IsSuitContract(contract.Type)) return false;
    // Against a challenge, Ashkal is an answer for the first bidder alone, and only if it speaks
    // before the challenger.
    if (contract.IsChallenged()) {
        return turn.myPosition == contract.OriginalBidder &&
               turn.playerPriority < contract.PlayerPriority;
    }
    return contract.Type == ContractType::HOKOM || contract.Type == ContractType::NONE;
}

bool MayDouble(const Contract& contract, const BidTurn& turn) {
    const PlayerPosition partner = PartnerOf(turn.myPosition);
    // After an opponent's double, each of the two remaining seats is a partner of one side, so
    // this also prevents a second double.
    if (partner == contract.OriginalBidder || partner == contract.BidChallenger) return false;
    if (IsNoTrumpContract(contract.Type)) return turn.isDoubleAllowed && !contract.IsDoubled;
    return IsSuitContract(contract.Type) && !contract.IsGahwa;
}

// After a double, only the bidder and the challenger raise, in turn, and only a suit contract.
void AddRaises(const Contract& contract, const BidTurn& turn, BidList& bids) {
    const bool hasTrumps = IsSuitContract(contract.Type);
    // The flags hold only the latest raise, so each one opens the next step: DOUBLE by an
    // opponent, THREE by the bidder, FOUR by the challenger, GAHWA by the bidder.
    if (turn.myPosition == contract.OriginalBidder) {
        if (hasTrumps && contract.IsDoubled) {
            bids.push_back(BidType::THREE);
        } else if (hasTrumps && contract.IsFour) {
            bids.push_back(BidType::GAHWA);
        }
    } else if (turn.myPosition == contract.BidChallenger) {
        // The list is replaced rather than extended, so the seat cannot pass before it has chosen.
        if (hasTrumps && turn.askHokomMode) bids = BidList{BidType::LOCKED, BidType::OPEN};
        if (hasTrumps && contract.IsThree) bids.push_back(BidType::FOUR);
    } else if (IsPassOnly(bids) && MayDouble(contract, turn)) {
        bids.push_back(BidType::DOUBLE);
    }
}

}  // namespace

BidList Contract::GetAvailableBidsAfterThisContract(const BidTurn& turn) {
    // The round is fixed once there is a contract, because a bid resets the passes to kSeatCount
    // or fewer and this test would then always report the second round.
    if (!IsAvailable) IsFirstRound = turn.passesLeft > kSeatCount;
    BidList bids = BaseBids(*this, turn);
    if (MayBidAshkal(*this, turn)) bids.push_back(BidType::ASHKAL);
    AddRaises(*this, turn, bids);
    return bids;
}

}  // namespace baloot
