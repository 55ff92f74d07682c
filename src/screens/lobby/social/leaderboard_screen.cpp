/*
 * Shows three rankings that share one podium panel and one list panel. Build makes a tab for each
 * table entry, with its button and its own RankingView, and Select shows one view and hides the
 * others. Unless the tab is marked as cached, Select also asks the backend for the ranking, and
 * the answer comes back later through LeaderBoardData, matched by the statistic's name.
 */
#include "screens/lobby/social/leaderboard_screen.h"

#include "screens/common/pieces.h"
#include "services/backend/backend_manager.h"

namespace baloot {
namespace {

using enum alignment;

// Three places go to the podium, which leaves up to 47 for the list.
constexpr int kPlaces = 50;

struct TabButton {
    const char* name;
    const char* statistic;
    UiText label;
    // In steps of the width grid.
    float x;
};

// The statistic is both sent with the request and compared with the name in the answer, so it must
// match the backend's spelling exactly. Buttons 28 steps wide and 31 apart span 90 steps, the
// width of the podium.
constexpr TabButton kTabButtons[] = {
    {"tabBtn_1", "XP", UiText::TopXp, -31},
    {"tabBtn_2", "WINS", UiText::TopWins, 0},
    {"tabBtn_3", "BALANCE", UiText::TopBalance, 31},
};

}  // namespace

LeaderboardScreen::Tab::Tab(std::string statistic, ui::Widget button, Screen& screen,
                            const ui::Widget& podiumPanel, const ui::Widget& listPanel)
    : statistic(std::move(statistic)),
      button(std::move(button)),
      ranking(screen, podiumPanel, listPanel) {}

void LeaderboardScreen::Subscribe() {
    Listen(Backend().onLeaderboardDataListener, &LeaderboardScreen::LeaderBoardData);
}

// The list takes the height that the podium leaves, so the page fills a screen of any shape.
void LeaderboardScreen::Build() {
    CreateRoot(Skin().Backgrounds[Background::Leaderboard], "leaderboardScreen");
    Localize(
        CreateRibbon(*this, Root(), {TopCenter, Skin().popUpRibbon.Size(), {0, -W(14)}}, "title"),
        UiText::LeaderboardTitle);

    const float podiumTop = W(35);
    const float podiumHeight = W(50);
    // The last W(8) is the free space: W(5) below the list, as its position shows, and W(3)
    // between list and podium.
    const float listHeight = Grid().height - podiumTop - podiumHeight - W(8);
    const ui::Widget podiumPanel =
        Gui().CreateImage(Skin().Bases[BasePicture::Front], "podiumPanel", Root(),
                          {TopCenter, {W(90), podiumHeight}, {0, -podiumTop - podiumHeight / 2}});
    const ui::Widget listPanel =
        Gui().CreateImage(Skin().PIXEL_TRANSPARENT, "ScrollableGO", Root(),
                          {BottomCenter, {W(90), listHeight}, {0, W(5) + listHeight / 2}});
    CreateTabs(podiumTop, podiumPanel, listPanel);
    // The tabs were created after the podium and would otherwise cover its top W(10).
    podiumPanel.BringToFront();
    CreateBackButton(*this);
}

// The lower half of each button lies behind the podium.
void LeaderboardScreen::CreateTabs(float top, const ui::Widget& podiumPanel,
                                   const ui::Widget& listPanel) {
    for (const TabButton& entry : kTabButtons) {
        const ui::Widget button =
            Gui().CreateButton(Skin().Bases[BasePicture::Back], entry.name, Root(),
                               {TopCenter, {W(28), W(20)}, {entry.x * W(1), -top}});
        button.SetButtonTinted(false);
        CreateLabel(entry.label, button, {MiddleCenter, {W(24), W(5)}, {0, W(5)}}, FontSize(1));
        const Tab& tab = tabs.emplace_back(entry.statistic, button, *this, podiumPanel, listPanel);
        // The handler keeps a reference to the tab, and Select compares tabs by address. Both rely
        // on the deque, whose emplace_back leaves earlier elements where they are; a vector could
        // move them.
        OnClick(button, [this, &tab] { Select(tab); });
    }
}

void LeaderboardScreen::OnOpened() {
    // A new visit asks again, while the old ranking stays visible until the answer comes.
    for (Tab& tab : tabs) tab.cached = false;
    Select(tabs.front());
}

void LeaderboardScreen::Select(const Tab& chosen) {
    for (const Tab& tab : tabs) {
        const bool isChosen = &tab == &chosen;
        tab.ranking.SetActive(isChosen);
        tab.button.SetSprite(Skin().Bases[isChosen ? BasePicture::Front : BasePicture::Back]);
    }
    if (chosen.cached) return;
    Backend().GetLeaderboard(chosen.statistic, kPlaces);
}

void LeaderboardScreen::LeaderBoardData(const std::string& statisticName,
                                        const std::vector<protocol::LeaderboardEntry>& entries) {
    for (Tab& tab : tabs) {
        // An answer may arrive after the player has moved to another tab. It still fills its own
        // ranking, which stays hidden until chosen.
        if (tab.statistic != statisticName) continue;
        tab.ranking.Populate(entries);
        tab.cached = tab.ranking.HasRows();
    }
}

}  // namespace baloot
