#pragma once

#include <vector>

#include "screens/table/view/seat_panel.h"

namespace baloot {

// The user's cards are larger than the deck, and shrink to this while they lie in it.
inline constexpr ui::Vec2 kUserCardScaleInDeck{0.5F, 0.5F};

// A seat's cards: face-up buttons for the user, card backs for the others. The first child of each
// is the shade that dims it. A card's widget belongs to the hand until it is taken out.
class HandFan : ScreenPart {
public:
    struct HeldCard {
        Card card;
        ui::Widget go;
        // Its place in the fan, which it may still be moving to.
        ui::Vec2 rest;
    };

    HandFan(Screen& screen, const SeatLayout& layout, const SeatPanel& panel);

    int Count() const { return static_cast<int>(held.size()); }
    // Null for a widget that is no card of this hand. Valid until the hand changes.
    const HeldCard* Find(const ui::Widget& go) const;

    // The new cards lie hidden on `deck` until the hand is arranged.
    void Deal(const CardsCollection& cards, const ui::Widget& deck);
    void ReArrangeCards(ContractType contract, bool animation);

    // Makes these cards bright and tappable, and dims the others.
    void Offer(const CardsCollection& allowed) const;
    // Leaves only this card bright, and none tappable.
    void Settle(Card chosen) const;

    // Empty when the hand lacks the card.
    ui::Widget Take(Card card);
    std::vector<ui::Widget> TakeAll();

private:
    ui::Widget CreateCard(Card card, const std::string& name, const ui::Widget& deck) const;

    const SeatLayout& layout;
    ui::Widget holder;
    // In the order of dealing.
    std::vector<HeldCard> held;
};

}  // namespace baloot
