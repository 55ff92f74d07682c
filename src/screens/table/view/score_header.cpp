/*
 * Builds a framed box with the winning score on top, the side labels below it and a divided panel
 * with two rows of numbers. Both rows come from CreateRow and start at "0"; the public setters
 * pass one of them to the shared Show, which rewrites its numbers by team.
 */
#include "screens/table/view/score_header.h"

#include "core/rules/scoring.h"

namespace baloot {

ScoreHeader::ScoreHeader(Screen& screen) : ScreenPart(screen) {
    root = gui.CreateImage(skin.BASE_WITH_BORDER, "ScoreBoard", screen.Root(),
                           {TopLeft, {W(35), W(35)}, {W(6), -W(10)}});
    const ui::Widget target = gui.CreateImage(skin.SCORE_INFO_BASE, "target", root,
                                              {MiddleCenter, {W(20), W(7)}, {W(5), W(6)}});
    gui.CreateText(std::to_string(kWinningScore), target, {.size = {W(10), W(4)}}, FontSize(2));
    CreateSideLabels();

    const ui::Widget box = gui.CreateImage(skin.SCORE_INFO_BASE, "scoreInfo", root,
                                           {MiddleCenter, {W(20), W(13)}, {W(5), -W(8)}});
    gui.CreateImage(skin.BASE_DIVIDER, "divider", box, {.size = {W(21), W(1)}});
    // The rows are W(6) tall and stand half of that above and below the panel's middle, so they
    // meet at the divider without overlapping.
    gameRow = CreateRow("finalScore", box, W(6) / 2);
    dealRow = CreateRow("currentScore", box, -W(6) / 2);
}

void ScoreHeader::CreateSideLabels() const {
    const ui::Widget usThemTxt =
        gui.CreateText("usThemTxt", root, {MiddleCenter, {W(15), W(4)}, {W(5), 0}}, FontSize(3));
    const TextPair& them = skin.Texts(UiText::Them);
    const TextPair& us = skin.Texts(UiText::Us);
    screen.Localize(usThemTxt,
                    TextPair{them.english + "\t\t" + us.english, them.arabic + "\t\t" + us.arabic});
}

ScoreHeader::Row ScoreHeader::CreateRow(const std::string& name, const ui::Widget& box,
                                        float y) const {
    const ui::Widget row =
        gui.CreateImage(skin.PIXEL_TRANSPARENT, name, box, {MiddleCenter, {W(25), W(6)}, {0, y}});
    const auto cell = [&](float x) {
        return gui.CreateText("0", row, {MiddleCenter, {W(6), W(4)}, {x, 0}}, 2 * FontSize(3));
    };
    // Team order: the first team's number stands right of the middle, the second's left.
    return {cell(W(4)), cell(-W(4))};
}

void ScoreHeader::Show(const Row& row, const PerTeam<int>& score) {
    for (const Team team : kTeams) row[team].SetText(std::to_string(score[team]));
}

}  // namespace baloot
