#pragma once

#include "core/rules/cards_collection.h"
#include "core/rules/contract.h"
#include "core/rules/project.h"

namespace baloot {

// The cards that a seat holds, in the order in which they were dealt.
class Hand : public CardsCollection {
public:
    using CardsCollection::CardsCollection;

    // The cards that may be played into the trick, in hand order.
    CardsCollection GetAllowedCards(const Contract& contract,
                                    const CardsCollection& currentTrickCards) const;

    // Fours of a kind first, then the runs from Clubs to Spades and from low to high.
    ProjectList FindAvailableProjects(const Contract& contract) const;

    // Whether the card opens or completes the pair of King and Queen of trumps. Ask before the
    // card leaves the hand: the hand remembers an opened pair.
    bool IsBeloteAllowed(const Contract& contract, Card card);

    // Whether the hand holds nothing above a Nine.
    bool Kawesh() const;

    bool operator==(const Hand&) const = default;

    // One card of the baloot pair was played while the other was still held.
    bool isFirstCardOfBalootPlayed = false;
};

}  // namespace baloot
