/*
 * Finds the winning card by its place among the cards played, then turns that place into a seat by
 * counting on from the leader.
 */
#include "core/rules/trick.h"

namespace baloot {

PlayerPosition Trick::WinnerPlayer() const {
    if (!IsPlayable(Contract.Type) || Count() < 2) return FirstPlayer;
    return SeatAfter(FirstPlayer, WinningCardIndex(*this, Contract.Type));
}

int WinningCardIndex(const CardsCollection& trickCards, ContractType contractType) {
    int winning = 0;
    int best = -1;
    int index = 0;
    for (const Card card : trickCards) {
        const int strength = TrickStrength(card, trickCards.front().Suit, contractType);
        // Strict, so the earlier of two equally strong cards stays the winner.
        if (strength > best) {
            best = strength;
            winning = index;
        }
        ++index;
    }
    return winning;
}

}  // namespace baloot
