#pragma once

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/rules/hand.h"

namespace support {

// The card written as "10♥".
inline baloot::Card CardOf(const std::string& text) {
    for (const baloot::Card card : baloot::CardsCollection::FullDeckOfCards()) {
        if (card.ToString() == text) return card;
    }
    throw std::invalid_argument("No such card: " + text);
}

// The cards written as "7♣ 10♥ A♠".
inline baloot::Hand Cards(const std::string& text) {
    baloot::Hand cards;
    std::istringstream words(text);
    for (std::string word; words >> word;) cards.Add(CardOf(word));
    return cards;
}

// The four seats by name, without the NONE that other enumerations have too.
namespace seats {
using baloot::PlayerPosition::EAST;
using baloot::PlayerPosition::NORTH;
using baloot::PlayerPosition::SOUTH;
using baloot::PlayerPosition::WEST;
}  // namespace seats

}  // namespace support

// These make failures readable.
namespace baloot {

inline void PrintTo(const Card& card, std::ostream* out) {
    *out << card.ToString();
}

inline void PrintTo(BidType bid, std::ostream* out) {
    *out << ToString(bid);
}

inline void PrintTo(PlayerPosition position, std::ostream* out) {
    *out << ToString(position);
}

}  // namespace baloot
