#pragma once

#include <vector>

#include "core/rules/deal_result.h"
#include "screens/common/pop_up.h"

namespace baloot {

// The sheet that closes every played deal. It also grants the deal's experience points, and saves a
// picture of itself in the data folder.
class ScoreScreen final : public PopUp {
public:
    explicit ScoreScreen(engine::SceneObject& object) : PopUp(object, Screens::SCORE) {}

    // Shows the result for the length of the countdown, then hides the sheet.
    engine::Routine DealOver(DealResult dealResult);
    // Does nothing while a picture is being taken.
    void shareScreenshot();

private:
    struct Row {
        ui::Widget base;
        PerTeam<ui::Widget> values;
    };

    void Build() override;
    void ScreenOutAnimation(bool animation) override;

    void CreateHeader(const ui::Widget& contents);
    void CreateRow(const ui::Widget& contents, ScoreText line, const char* name);
    const Row& RowOf(ScoreText line) const { return rows.at(static_cast<std::size_t>(line)); }

    void Fill(const DealResult& deal);
    engine::Routine captureScreenshot();

    ui::Widget contractTxt;
    ui::Widget timerTxt;
    ui::Widget confetti;
    // In the order of their labels.
    std::vector<Row> rows;
    PerTeam<ui::Widget> projectTexts;
    PerTeam<ui::Widget> contractStatusTags;
    engine::RoutineHandle confettiCall;
    engine::RoutineHandle capture;
};

}  // namespace baloot
