#pragma once

#include "core/rules/player_position.h"
#include "screens/common/screen_part.h"

namespace baloot {

// The box in the top left corner: the score to reach, the game's totals and the deal's points.
class ScoreHeader : ScreenPart {
public:
    explicit ScoreHeader(Screen& screen);

    const ui::Widget& Root() const { return root; }

    void ShowGameScore(const PerTeam<int>& score) const { Show(gameRow, score); }
    void ShowDealScore(const PerTeam<int>& score) const { Show(dealRow, score); }

private:
    using Row = PerTeam<ui::Widget>;

    void CreateSideLabels() const;
    Row CreateRow(const std::string& name, const ui::Widget& box, float y) const;
    static void Show(const Row& row, const PerTeam<int>& score);

    ui::Widget root;
    Row gameRow;
    Row dealRow;
};

}  // namespace baloot
