#pragma once

#include "screens/common/entrance.h"
#include "screens/common/page.h"

namespace baloot {

// The choice of a stake before a classic game. The online match charges it once a room is joined.
class BetScreen final : public Page {
public:
    explicit BetScreen(engine::SceneObject& object) : Page(object, Screens::BET) {}

private:
    void Build() override;
    void OnOpened() override;
    void ScreenInAnimation(bool animation) override;

    // A label on the right and its amount on the left. Answers the amount.
    ui::Widget CreateAmount(const ui::Widget& container, UiText label, const char* name, float y);
    int StakeIndex() const { return static_cast<int>(slider.SliderValue()); }
    void ShowStake();
    void Start();

    Entrance entrance{*this};
    ui::Widget betValueTxt;
    ui::Widget rewardValueTxt;
    ui::Widget slider;
    ui::Widget startGO;
};

}  // namespace baloot
