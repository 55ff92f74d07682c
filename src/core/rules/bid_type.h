#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace baloot {

// The numbers of these enumerations are part of saved games and move messages.

enum class ContractType : std::uint8_t {
    NONE,
    CLUBS,  // The four trump contracts have the numbers of their suits.
    DIAMONDS,
    HEARTS,
    SPADES,
    SUN,      // No trumps.
    ASHKAL,   // No trumps, and the revealed card goes to the bidder's partner.
    HOKOM,    // A first-round bid on the revealed suit that its bidder has yet to confirm.
    SHOKOM,   // A second-round trump bid whose suit is still open.
    CONFIRM,  // Any suit or Sun may be named.
    CHOOSE,   // The bidder of SHOKOM is naming the suit.
    LOCKED,
    OPEN,
    ALLTRUMP,  // Never bid; its order sorts a hand before there is a contract.
};

enum class BidType : std::uint8_t {
    PASS,
    CLUBS,
    DIAMONDS,
    HEARTS,
    SPADES,
    SUN,
    ALLHOKOM,  // Never offered.
    DOUBLE,
    THREE,
    FOUR,
    GAHWA,
    ASHKAL,
    HOKOM,
    SHOKOM,
    CONFIRM,
    CHOOSE,
    LOCKED,
    OPEN,
    NONE,   // How a pass in the second round is announced.
    NOBID,  // The turn of a seat that had nothing but PASS and was not asked.
};

using BidList = std::vector<BidType>;

constexpr bool IsSuitContract(ContractType type) {
    return type >= ContractType::CLUBS && type <= ContractType::SPADES;
}

constexpr bool IsNoTrumpContract(ContractType type) {
    return type == ContractType::SUN || type == ContractType::ASHKAL;
}

// The other types are only steps of the bidding, and give the cards no order.
constexpr bool IsPlayable(ContractType type) {
    return IsSuitContract(type) || IsNoTrumpContract(type) || type == ContractType::ALLTRUMP;
}

constexpr bool IsSuitBid(BidType bid) {
    return bid >= BidType::CLUBS && bid <= BidType::SPADES;
}

// Whether a playable contract has a trump suit. Throws std::out_of_range for the other types.
bool IsTrump(ContractType contractType);

// The bid of the same name. Throws std::out_of_range for NONE, LOCKED, OPEN and ALLTRUMP.
BidType ToBidType(ContractType contractType);

bool Offers(const BidList& bids, BidType bid);

// A seat whose only choice is PASS is not asked.
bool IsPassOnly(const BidList& bids);

// The enumerator's name, such as "DOUBLE".
std::string_view ToString(BidType bid);

}  // namespace baloot
