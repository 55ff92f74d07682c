/*
 * Turns card points into round points, moves a contract's seats around the table and describes it
 * in words. Each contract type has its own rounding rule, and none of these methods changes the
 * contract it is called on.
 */
#include "core/rules/contract.h"

#include <string_view>

namespace baloot {
namespace {

std::string_view NameOf(ContractType type) {
    switch (type) {
        case ContractType::CLUBS:
            return "Clubs";
        case ContractType::DIAMONDS:
            return "Diamonds";
        case ContractType::HEARTS:
            return "Hearts";
        case ContractType::SPADES:
            return "Spades";
        case ContractType::SUN:
            return "No trumps";
        case ContractType::ASHKAL:
            return "Ashkal";
        case ContractType::ALLTRUMP:
            return "All trumps";
        default:
            // Types that are only steps of the bidding have no name to show.
            return "";
    }
}

std::string_view RaiseOf(const Contract& contract) {
    if (contract.IsDoubled) return " (doubled)";
    if (contract.IsThree) return " (re-doubled)";
    if (contract.IsFour) return " (re-re-doubled)";
    if (contract.IsGahwa) return " (gahwa)";
    return "";
}

}  // namespace

int Contract::RoundPoints(int points, bool winner) const {
    const int tens = points / 10;
    const int rest = points % 10;
    // Only the last digit decides: above the boundary rounds up, below it rounds down, and the
    // flag settles a digit exactly on it.
    const auto roundUpAbove = [&](int boundary, bool upOnTheBoundary) {
        return rest > boundary || (rest == boundary && upOnTheBoundary) ? tens + 1 : tens;
    };
    // With 96 points the winner gets 9 and the other side 10, while 97 gives 10 to either.
    if (IsSuitContract(Type)) return roundUpAbove(6, !winner);
    // The winner plays no part here: 65 becomes 6 and 75 becomes 8.
    if (IsNoTrumpContract(Type)) return roundUpAbove(5, tens % 2 != 0);  // Halves go to even.
    // With 44 points the winner gets 4 and the other side 5.
    if (Type == ContractType::ALLTRUMP) return roundUpAbove(4, !winner);
    return tens;
}

Contract Contract::Turned(int steps) const {
    Contract turned = *this;
    if (Type == ContractType::NONE) return turned;
    for (PlayerPosition* seat : {&turned.OriginalBidder, &turned.BidChallenger}) {
        // An empty seat, such as the challenger of an unchallenged contract, must stay NONE rather
        // than be turned into a real one.
        if (*seat != PlayerPosition::NONE) *seat = SeatAfter(*seat, steps);
    }
    return turned;
}

std::string Contract::ToString() const {
    if (!IsAvailable) return "No contract";
    return std::string(NameOf(Type)).append(RaiseOf(*this));
}

}  // namespace baloot
