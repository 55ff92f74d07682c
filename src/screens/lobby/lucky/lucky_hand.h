#pragma once

#include <array>
#include <cstddef>

#include "core/rules/card.h"

namespace engine {
class Random;
}

// The rules of the lucky cards: three cards, revealed from left to right, win a prize together.
namespace baloot {

inline constexpr std::size_t kLuckySlots = 3;
using LuckyTriple = std::array<Card, kLuckySlots>;

// From the smallest prize to the largest.
enum class LuckyCardsType { ANYCARD, PAIR, FLUSH, SEQUENCE, STRAIGHT, TRAIL, ACES };

// A run counts only when it rises in the order of revealing, and never across the Ace.
LuckyCardsType CombinationType(const LuckyTriple& cards);
// In coins.
int GetReward(LuckyCardsType type);

// The cards of one round. All three are decided at the start; revealing only turns them over.
class LuckyHand {
public:
    // For each slot, its card's index plus 1, or 0 while it is hidden.
    using Stored = std::array<int, kLuckySlots>;

    LuckyHand() = default;
    // Takes up the cards that were revealed before, and deals the rest from the others.
    LuckyHand(const Stored& revealed, engine::Random& random);

    const LuckyTriple& Cards() const { return cards; }
    const Stored& Revealed() const { return revealed; }
    bool IsRevealed(std::size_t slot) const { return revealed.at(slot) != 0; }
    bool IsComplete() const { return next == kLuckySlots; }

    // Answers the slot that it turned. The hand must not be complete.
    std::size_t Reveal();

private:
    LuckyTriple cards{};
    Stored revealed{};
    std::size_t next = 0;
};

}  // namespace baloot
