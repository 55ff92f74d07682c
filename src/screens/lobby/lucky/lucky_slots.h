#pragma once

#include <array>

#include "screens/lobby/lucky/lucky_hand.h"
#include "shell/screen.h"

namespace baloot {

// The fan of three frames in which the lucky cards lie. Its screen must outlive it.
class LuckySlots {
public:
    LuckySlots(const Screen& screen, const ui::Widget& parent);

    // At once: the revealed cards face up, and the other frames empty.
    void Show(const LuckyHand& hand);
    // A card of that hand flies out of `source` into its frame, growing and turning upright.
    void FlyIn(std::size_t slot, const ui::Widget& source);

private:
    const Screen& screen;
    std::array<ui::Widget, kLuckySlots> faces;
    engine::RoutineGroup flights;
};

}  // namespace baloot
