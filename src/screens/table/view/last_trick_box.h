#pragma once

#include "screens/common/screen_part.h"
#include "screens/table/view/seat_layout.h"

namespace baloot {

// The box in the top right corner: thumbnails of the last trick, or a label before there is one.
class LastTrickBox : ScreenPart {
public:
    LastTrickBox(Screen& screen, const SeatLayouts& layouts);

    const ui::Widget& Root() const { return root; }

    // All but the winning card are dimmed.
    void Show(PlayerPosition seat, Card card, bool won) const;
    void ClearLastTrick() const;

private:
    ui::Widget root;
    ui::Widget lastTrickTxt;
    PerSeat<ui::Widget> slots;
};

}  // namespace baloot
