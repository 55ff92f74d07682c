#pragma once

#include <string>

#include "screens/common/screen_part.h"

namespace baloot {

// The two panels that slide out under the score header: who holds the bid, and who raised it.
class BiddingPanels : ScreenPart {
public:
    BiddingPanels(Screen& screen, const ui::Widget& scoreBoard);

    // A suit only changes what the bidder's panel says, unless `syncState` is set.
    void Show(const std::string& name, BidType bid, bool syncState);
    void Clear();

private:
    struct Panel {
        ui::Widget base;
        ui::Widget icon;
        ui::Widget name;
    };

    Panel CreatePanel(const std::string& name, const ui::Widget& scoreBoard, float y) const;
    void SlideIn(const Panel& panel);
    // Where a panel stands once it has slid out.
    float ShownX() const { return W(4); }

    Panel bidder;
    Panel challenger;
    ui::Widget challengerLockIcon;
};

}  // namespace baloot
