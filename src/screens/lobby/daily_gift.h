#pragma once

#include "screens/lobby/reward_gate.h"
#include "shell/screen.h"

namespace baloot {

// The gift box on the home screen, which must outlive it.
class DailyGift {
public:
    static constexpr int kCoins = 500;

    explicit DailyGift(Screen& home);
    DailyGift(const DailyGift&) = delete;
    DailyGift& operator=(const DailyGift&) = delete;

    const ui::Widget& Box() const { return giftBoxGO; }
    void ServerTime(engine::TimePoint now);
    void FixedStep();

private:
    void RewardClicked();

    Screen& home;
    RewardGate gate;
    ui::Widget giftBaseGO;
    ui::Widget giftBoxGO;
    ui::Widget giftTimeGO;
};

}  // namespace baloot
