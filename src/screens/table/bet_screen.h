#pragma once

#include "shell/screen.h"

namespace baloot {

// The choice of a stake before a classic game. The online match charges it once a room is joined.
class BetScreen final : public Screen {
public:
    explicit BetScreen(engine::SceneObject& object) : Screen(object, Screens::BET) {}

private:
    void Build() override;
    void Subscribe() override;
    void OnOpened() override;
    void ScreenInAnimation(bool animation) override;

    void BuildBalance();
    // A label on the right and its amount on the left. Answers the amount.
    ui::Widget BuildAmount(const ui::Widget& container, UiText label, const char* name, float y);
    int StakeIndex() const { return static_cast<int>(slider.SliderValue()); }
    void ShowStake();
    void BalanceUpdate(int balance);
    void Start();

    ui::Widget iapGO;
    ui::Vec2 iapPlace;
    ui::Widget coinTxt;
    ui::Widget betValueTxt;
    ui::Widget rewardValueTxt;
    ui::Widget slider;
    ui::Widget startGO;
};

}  // namespace baloot
