#pragma once

#include <vector>

#include "screens/common/screen_part.h"
#include "screens/table/view/seat_layout.h"

namespace baloot {

// The middle of the table, where the cards of the running trick lie.
class TrickArea : ScreenPart {
public:
    struct Thrown {
        PlayerPosition seat;
        Card card;
        ui::Widget go;
    };

    TrickArea(Screen& screen, const SeatLayouts& layouts);

    // In the order of play.
    const std::vector<Thrown>& Cards() const { return trick; }

    // Takes the card's widget over and turns it face up.
    void ThrowCardToTheTable(PlayerPosition seat, Card card, const ui::Widget& go);
    // The cards fly into the winner's seat and are then destroyed.
    void GiveTo(const ui::Widget& winner);
    // Destroys those that have not arrived yet.
    void FinishGiving();
    std::vector<ui::Widget> TakeAll();

private:
    void NudgeOutward(const ui::Widget& go);

    const SeatLayouts& layouts;
    ui::Widget tableCenter;
    std::vector<Thrown> trick;
    std::vector<ui::Widget> leaving;
};

}  // namespace baloot
