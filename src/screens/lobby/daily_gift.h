#pragma once

#include "screens/common/screen_part.h"
#include "screens/lobby/reward_gate.h"

namespace baloot {

// The gift box on the home screen.
class DailyGift : ScreenPart {
public:
    static constexpr int kCoins = 500;

    explicit DailyGift(Screen& screen);

    const ui::Widget& Box() const { return giftBoxGO; }
    void ServerTime(engine::TimePoint now);
    // With the seconds since the last step.
    void FixedStep(double elapsed);

private:
    void RewardClicked();

    RewardGate gate;
    ui::Widget giftBaseGO;
    ui::Widget giftBoxGO;
    ui::Widget giftTimeGO;
};

}  // namespace baloot
