#pragma once

#include <optional>

#include "screens/table/view/hand_fan.h"

namespace baloot {

// The user's card turn. One tap lifts a card out of the hand and a second one plays it. Letting the
// time run out twice in a row makes the user idle.
class CardChoice : ScreenPart {
public:
    CardChoice(Screen& screen, const HandFan& hand) : ScreenPart(screen), hand(hand) {}

    // `allowedCards` must not be empty. The last card of a hand needs no tap.
    engine::Task<Card> Choose(CardsCollection allowedCards);
    // Ignores whatever is not a card of the hand.
    void OnTap(const ui::Widget& go);
    // Forgets the turns that were ignored.
    void Reset();

private:
    engine::Routine PullOutSelectedCard(HandFan::HeldCard tapped,
                                        std::optional<HandFan::HeldCard> previous);
    Card PlayForUser(const CardsCollection& allowedCards);

    const HandFan& hand;
    std::optional<HandFan::HeldCard> selected;
    // The selected card has had its second tap.
    bool cardSelected = false;
    int ignoredMoves = 0;
};

}  // namespace baloot
