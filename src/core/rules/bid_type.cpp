/*
 * Converts contract types to bids and names, and answers simple questions about a list of bids.
 * The two enumerations share numbers only in part, so conversions outside the suits go name by
 * name.
 */
#include "core/rules/bid_type.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace baloot {

bool IsTrump(ContractType contractType) {
    // ALLTRUMP passes this check but yields false below, as it has no single trump suit.
    if (!IsPlayable(contractType)) throw std::out_of_range("contractType");
    return IsSuitContract(contractType);
}

BidType ToBidType(ContractType contractType) {
    if (IsSuitContract(contractType)) return static_cast<BidType>(contractType);
    // A cast would go wrong from here on: ASHKAL is 6 as a contract but 11 as a bid.
    switch (contractType) {
        case ContractType::SUN:
            return BidType::SUN;
        case ContractType::ASHKAL:
            return BidType::ASHKAL;
        case ContractType::HOKOM:
            return BidType::HOKOM;
        case ContractType::SHOKOM:
            return BidType::SHOKOM;
        case ContractType::CONFIRM:
            return BidType::CONFIRM;
        case ContractType::CHOOSE:
            return BidType::CHOOSE;
        default:
            throw std::out_of_range("contractType");
    }
}

bool Offers(const BidList& bids, BidType bid) {
    return std::ranges::find(bids, bid) != bids.end();
}

bool IsPassOnly(const BidList& bids) {
    return bids.size() == 1 && bids.front() == BidType::PASS;
}

std::string_view ToString(BidType bid) {
    // The names must stay in the order of BidType's numbers: DOUBLE is 7 and is found at index 7.
    constexpr std::array kNames = {"PASS",   "CLUBS",    "DIAMONDS", "HEARTS", "SPADES",
                                   "SUN",    "ALLHOKOM", "DOUBLE",   "THREE",  "FOUR",
                                   "GAHWA",  "ASHKAL",   "HOKOM",    "SHOKOM", "CONFIRM",
                                   "CHOOSE", "LOCKED",   "OPEN",     "NONE",   "NOBID"};
    // A number past NOBID throws std::out_of_range.
    return kNames.at(static_cast<std::size_t>(bid));
}

}  // namespace baloot
