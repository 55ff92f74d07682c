#pragma once

#include "shell/screen.h"

namespace baloot {

// The chest that pays out a reward. A tap anywhere closes it.
class DailyBonusScreen final : public Screen {
public:
    explicit DailyBonusScreen(engine::SceneObject& object) : Screen(object, Screens::REWARD) {}

    // Opens the chest, once the screen is open. The coins are credited about a second later,
    // whether or not it is still showing.
    void Pay(int reward) { Run(PlayChestAnimation(reward)); }

private:
    void Build() override;
    void OnFrame() override;
    bool IsResting() const override { return !IsShown(); }
    engine::Routine PlayChestAnimation(int reward);
    void ReleaseCoins();

    ui::Widget confetti;
    ui::Widget starBurst;
    ui::Widget giftBox;
    ui::Widget coinImg;
    ui::Widget coinTxt;
};

}  // namespace baloot
