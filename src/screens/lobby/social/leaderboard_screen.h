#pragma once

#include <deque>
#include <string>
#include <vector>

#include "screens/common/page.h"
#include "screens/lobby/social/ranking_view.h"

namespace baloot {

// The best players by experience, by wins and by coins, one tab for each.
class LeaderboardScreen final : public Page {
public:
    explicit LeaderboardScreen(engine::SceneObject& object) : Page(object, Screens::LEADERBOARD) {}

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

    void CreateTabs(float top, const ui::Widget& podiumPanel, const ui::Widget& listPanel);
    void Select(const Tab& chosen);
    void LeaderBoardData(const std::string& statisticName,
                         const std::vector<protocol::LeaderboardEntry>& entries);

    std::deque<Tab> tabs;
};

}  // namespace baloot
