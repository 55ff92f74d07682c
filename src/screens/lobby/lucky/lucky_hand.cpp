/*
 * Ranks a triple of lucky cards, looks up its prize, and keeps the cards of a round. A hand
 * restored from stored indices deals its hidden slots from a deck without the revealed cards, so a
 * dealt card never repeats another. Reveal then records one slot after another.
 */
#include "screens/lobby/lucky/lucky_hand.h"

#include "core/foundations/lists.h"
#include "core/rules/cards_collection.h"

namespace baloot {
namespace {

// In the order of LuckyCardsType.
constexpr std::array kPrizes{750, 1'000, 1'500, 2'500, 4'500, 8'500, 16'500};

bool Follows(Card higher, Card lower) {
    return static_cast<int>(higher.Type) == static_cast<int>(lower.Type) + 1;
}

}  // namespace

LuckyCardsType CombinationType(const LuckyTriple& cards) {
    using enum LuckyCardsType;
    const auto [first, second, third] = cards;
    if (first.Type == second.Type && second.Type == third.Type) {
        return first.Type == CardType::Ace ? ACES : TRAIL;
    }
    const bool oneSuit = first.Suit == second.Suit && second.Suit == third.Suit;
    // Checked before the flush, as a run in one suit is both. The lowest card must come first:
    // Nine, Eight, Seven is no run.
    if (Follows(second, first) && Follows(third, second)) return oneSuit ? STRAIGHT : SEQUENCE;
    if (oneSuit) return FLUSH;
    const bool pair =
        first.Type == second.Type || first.Type == third.Type || second.Type == third.Type;
    return pair ? PAIR : ANYCARD;
}

int GetReward(LuckyCardsType type) {
    return kPrizes.at(static_cast<std::size_t>(type));
}

LuckyHand::LuckyHand(const Stored& revealed, engine::Random& random) : revealed(revealed) {
    CardsCollection deck = CardsCollection::FullDeckOfCards();
    for (std::size_t slot = 0; slot < kLuckySlots; ++slot) {
        if (!IsRevealed(slot)) continue;
        cards[slot] = Card::FromIndex(revealed[slot] - 1);
        deck.Remove(cards[slot]);
        next = slot + 1;
    }
    for (Card& card : cards) {
        if (card.IsValid()) continue;
        card = RandomElement(deck, random);
        deck.Remove(card);
    }
}

// On a complete hand `at` throws, and `next` stays as it was.
std::size_t LuckyHand::Reveal() {
    revealed.at(next) = cards.at(next).Index() + 1;
    return next++;
}

}  // namespace baloot
