#pragma once

#include <array>

#include "core/seats/i_player_manager.h"
#include "shell/screen.h"

namespace baloot {

// The result of a game. It only shows it: an online game is settled before, whether or not anybody
// is looking.
class GameOverScreen final : public Screen {
public:
    explicit GameOverScreen(engine::SceneObject& object) : Screen(object, Screens::GAMEOVER) {}

    // Raised once for every result that is shown.
    engine::Event<> updateStatisticsListener;

    // Shows the result for 11 seconds and then goes home. Equal scores count as a loss.
    engine::Routine GameOver(int southNorthScore, int eastWestScore, Seats players);

private:
    struct Slot {
        ui::Widget profileImage;
        ui::Widget nameTxt;
    };

    struct TeamBox {
        ui::Widget base;
        ui::Widget teamTxt;
        ui::Widget scoreTxt;
        // Left, then right.
        std::array<Slot, 2> slots;
    };

    void Build() override;
    void Subscribe() override;

    TeamBox CreateBox(const Placement& placement, float textY, float slotY) const;
    Slot CreateSlot(const ui::Widget& box, alignment side, ui::Vec2 position) const;
    void Show(const PerTeam<int>& scores, const Seats& players);
    void FillSlot(const Slot& slot, const IPlayerManager& player, const ui::Sprite& guest);

    TeamBox winners;
    TeamBox losers;
    ui::Widget winnerImageTxt;
    ui::Widget winningAmount;
    ui::Widget confetti;
};

}  // namespace baloot
