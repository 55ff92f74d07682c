#pragma once

#include <vector>

#include "screens/common/pop_up.h"

namespace baloot {

// Asks the player to rate the game, for a reward. It offers itself once a run, on coming home from
// a won online game, and never again after the reward is paid.
class RateScreen final : public PopUp {
public:
    static constexpr int kRewardCoins = 250;

    explicit RateScreen(engine::SceneObject& object) : PopUp(object, Screens::RATE) {}

    // Raised with true once the reward is paid.
    engine::Event<bool> onRateUsListener;

    bool CanOpen() const override;

private:
    void Build() override;
    void Subscribe() override;
    void OnOpened() override;

    void CreateStars();
    void OfferAtHome(const ui::Widget& front, bool animation);
    void UpdateStars(int star);
    void RateNow();
    engine::Routine RewardUser();
    void SendFeedback(const engine::ObjectRef& source);

    ui::Widget okBt;
    std::vector<ui::Widget> stars;
    engine::RoutineHandle rewarding;
    bool hasWon = false;
    bool wasOffered = false;
};

}  // namespace baloot
