#pragma once

#include <deque>
#include <string>
#include <vector>

#include "screens/lobby/social/ranking_view.h"
#include "shell/screen.h"

namespace baloot {

// The best players by experience, by wins and by coins, one tab for each.
class LeaderboardScreen final : public Screen {
public:
    explicit LeaderboardScreen(engine::SceneObject& object)
        : Screen(object, Screens::LEADERBOARD) {}

private:
    struct Tab {
        Tab(std::string statistic, ui::Widget button, Screen& screen, const ui::Widget& podiumPanel,
            const ui::Widget& listPanel);

        std::string statistic;
        ui::Widget button;
        RankingView ranking;
        // A ranking that reaches beyond the podium is asked for only once in a visit.
        bool cached = false;
    };

    void Build() override;
    void Subscribe() override;
    void OnOpened() override;
    void ScreenInAnimation(bool animation) override;

    void CreateTabs(float top, const ui::Widget& podiumPanel, const ui::Widget& listPanel);
    void Select(const Tab& chosen);
    void LeaderBoardData(const std::string& statisticName,
                         const std::vector<protocol::LeaderboardEntry>& entries);

    std::deque<Tab> tabs;
};

}  // namespace baloot
