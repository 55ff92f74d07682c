#pragma once

#include <optional>
#include <vector>

#include "screens/common/entrance.h"
#include "screens/common/page.h"
#include "screens/lobby/daily_gift.h"
#include "screens/lobby/mode_carousel.h"
#include "screens/lobby/player_card.h"

namespace baloot {

// The lobby: the player, the coins, the daily gift, the ways to play, and a row of buttons that
// lead to everything else. It stays up to date while it is hidden.
class HomeScreen final : public Page {
public:
    explicit HomeScreen(engine::SceneObject& object) : Page(object, Screens::HOME) {}

private:
    void Build() override;
    void OnOpened() override;
    void Subscribe() override;
    void ScreenInAnimation(bool animation) override;
    void OnFixedStep() override;
    // Its steps only move what it shows, which brings frames on its own wherever it can be seen;
    // the gift counts down by the device's time, whatever steps are skipped.
    bool IsResting() const override { return true; }

    void CreateCarousel();
    void CreateProfileButton();
    void CreateButtonRow();

    void PlayTraining();
    void PlayClassic();
    void OfferPrivateRoom() const;
    void ServerTime(engine::TimePoint now);
    void TurnBoosterOn();
    void GetGiftRequests(const std::vector<platform::Document>& requests);

    std::optional<ModeCarousel> carousel;
    std::optional<PlayerCard> card;
    std::optional<DailyGift> gift;
    ui::Widget xpBooster;
    ui::Widget privateRoomGO;
    Entrance entrance{*this};
    std::optional<double> lastStep;  // The runtime's time at the last fixed step.
};

}  // namespace baloot
