#pragma once

#include <optional>
#include <vector>

#include "screens/lobby/daily_gift.h"
#include "screens/lobby/mode_carousel.h"
#include "screens/lobby/player_card.h"
#include "shell/screen.h"

namespace baloot {

// The lobby: the player, the coins, the daily gift, the ways to play, and a row of buttons that
// lead to everything else. It stays up to date while it is hidden.
class HomeScreen final : public Screen {
public:
    explicit HomeScreen(engine::SceneObject& object) : Screen(object, Screens::HOME) {}

private:
    // Most of what enters waits this many seconds for the header to lead.
    static constexpr float kLateEntrance = 0.1F;

    // A widget that slides to its place, from above or below, when the screen comes to the front.
    struct Entrance {
        ui::Widget widget;
        ui::Vec2 place;
        float rise;
        float delay;
    };

    void Build() override;
    void OnOpened() override;
    void Subscribe() override;
    void ScreenInAnimation(bool animation) override;
    void OnFixedStep() override;

    void CreateCarousel();
    void CreateHeader();
    void CreateBalance();
    void CreateButtonRow();
    void AddEntrance(const ui::Widget& widget, float rise, float delay);

    void PlayTraining();
    void PlayClassic();
    void BalanceUpdate(int balance);
    void ServerTime(engine::TimePoint now);
    void TurnBoosterOn();
    void GetGiftRequests(const std::vector<platform::Document>& requests);

    std::optional<ModeCarousel> carousel;
    std::optional<PlayerCard> card;
    std::optional<DailyGift> gift;
    ui::Widget xpBooster;
    ui::Widget coinTxt;
    ui::Widget privateRoomGO;
    std::vector<Entrance> entrances;
    engine::RoutineGroup entering{GetRuntime().GetScheduler()};
};

}  // namespace baloot
