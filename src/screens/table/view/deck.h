#pragma once

#include <vector>

#include "screens/common/screen_part.h"

namespace baloot {

// The pile in the middle of the table, with the revealed card on top.
class Deck : ScreenPart {
public:
    explicit Deck(Screen& screen);

    const ui::Widget& TopCard() const { return publicCard; }

    void PopIn();
    void Show() const { mainDeck.SetActive(true); }
    void Hide();
    void TurnUp(const ui::Sprite& face) const { publicCard.SetSprite(face); }
    void TurnDown() const { TurnUp(skin.DECK_BACKGROUND); }

    // Takes the cards over: they fly into the deck one after another and are then destroyed.
    // `flight` says how they turn and scale on the way.
    void Gather(const std::vector<ui::Widget>& cards, Tween flight);
    // Destroys those that have not arrived yet.
    void FinishGathering();

private:
    ui::Widget mainDeck;
    ui::Widget publicCard;
    engine::RoutineHandle popping;
    std::vector<ui::Widget> flying;
};

}  // namespace baloot
