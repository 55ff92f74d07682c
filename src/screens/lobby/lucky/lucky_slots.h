#pragma once

#include <array>

#include "screens/common/screen_part.h"
#include "screens/lobby/lucky/lucky_hand.h"

namespace baloot {

// The fan of three frames in which the lucky cards lie.
class LuckySlots : ScreenPart {
public:
    LuckySlots(Screen& screen, const ui::Widget& parent);

    // At once: the revealed cards face up, and the other frames empty.
    void Show(const LuckyHand& hand);
    // A card of that hand flies out of `source` into its frame, growing and turning upright.
    void FlyIn(std::size_t slot, const ui::Widget& source);

private:
    std::array<ui::Widget, kLuckySlots> faces;
};

}  // namespace baloot
