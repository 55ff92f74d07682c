#include "screens/lobby/social/ranking_view.h"

#include "screens/lobby/lobby_widgets.h"

namespace baloot {
namespace {

using enum alignment;

struct PodiumPlace {
    // In steps of the width grid.
    ui::Vec2 position;
    ui::Sprite SpriteCatalogue::*placeholder;
};

constexpr PodiumPlace kPodium[] = {
    {{0, 2}, &SpriteCatalogue::AVATAR_GUEST_1_},
    {{-29, -2}, &SpriteCatalogue::AVATAR_GUEST_2},
    {{29, -2}, &SpriteCatalogue::AVATAR_GUEST_3},
};

constexpr ui::Color kValueColor = ui::Color::FromRgb(0xf6dc94);

}  // namespace

RankingView::RankingView(Screen& screen, const ui::Widget& podiumPanel, const ui::Widget& listPanel)
    : screen(screen), podium(podiumPanel.AddChild("podium")), portraits(screen) {
    const ui::Widget well = screen.Gui().CreateImage(screen.Skin().popUpInsideBase, "scrollableTab",
                                                     listPanel, {.size = listPanel.Size()});
    list = CreateRowList(screen, well);
}

void RankingView::Populate(const std::vector<protocol::LeaderboardEntry>& entries) {
    portraits.StopDownloads();
    DestroyChildren(podium);
    DestroyChildren(list);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const protocol::LeaderboardEntry& entry = entries[index];
        if (entry.profile.displayName.empty() || entry.profile.avatarUrl.empty()) continue;
        if (index < std::size(kPodium)) {
            CreatePodiumPlace(index, entry);
        } else {
            CreateListRow(index, entry);
        }
    }
}

void RankingView::SetActive(bool active) const {
    podium.SetActive(active);
    list.Parent().SetActive(active);
}

void RankingView::CreatePodiumPlace(std::size_t index, const protocol::LeaderboardEntry& entry) {
    const GUIBaseClass& gui = screen.Gui();
    const auto& w = screen.Grid().widths;
    const auto& [position, placeholder] = kPodium[index];
    const ui::Widget place = gui.CreateImage(screen.Skin().PIXEL_TRANSPARENT, "profileBase", podium,
                                             {MiddleCenter, {w[22], w[25]}, position * w[1]});
    CreateLevelBadge(portraits.Create(place, {MiddleCenter, {w[20], w[20]}, {0, w[3]}},
                                      entry.profile.avatarUrl, screen.Skin().*placeholder),
                     entry.profile);

    const int fontSize = screen.FontSize(3);
    gui.CreateText(std::to_string(index + 1), place, {TopCenter, {w[6], w[6]}, {0, w[4]}},
                   fontSize);
    gui.CreateText(entry.profile.displayName, place, {BottomCenter, {w[27], w[7]}, {0, w[1]}},
                   screen.FontSize(2));
    gui.CreateText(std::to_string(entry.value), place,
                   {BottomCenter, {w[24], w[5]}, {0, -w[5]}, kValueColor}, fontSize);
}

void RankingView::CreateLevelBadge(const ui::Widget& portrait,
                                   const protocol::Profile& profile) const {
    const GUIBaseClass& gui = screen.Gui();
    const auto& w = screen.Grid().widths;
    const ui::Widget badge = gui.CreateImage(screen.Skin().levelBase, "playerLevel", portrait,
                                             {TopRight, {w[7], w[7]}, {-w[1], -w[2]}});
    for (const auto& [name, value] : profile.statistics) {
        if (name != "LEVEL") continue;
        gui.CreateText(std::to_string(value), badge, {.size = {w[4], w[4]}}, screen.FontSize(3));
    }
    gui.CreateImage(screen.Skin().Crowns[Crown::Gold], "crown", badge, {TopCenter, {w[4], w[4]}});
}

void RankingView::CreateListRow(std::size_t index, const protocol::LeaderboardEntry& entry) {
    const GUIBaseClass& gui = screen.Gui();
    const auto& w = screen.Grid().widths;
    const int fontSize = screen.FontSize(2);
    const ui::Widget row = CreateRow(screen, "profileBase", list);
    gui.CreateText(std::to_string(index + 1), row, {MiddleRight, {w[6], w[5]}, {-w[5], 0}},
                   fontSize);
    portraits.Create(row, {MiddleRight, {w[10], w[10]}, {-w[14], 0}}, entry.profile.avatarUrl,
                     screen.Skin().AVATAR_GUEST_4);
    gui.CreateText(entry.profile.displayName, row, {MiddleRight, {w[40], w[5]}, {-w[41], 0}},
                   fontSize, textalign::Right);
    gui.CreateText(std::to_string(entry.value), row,
                   {MiddleLeft, {w[18], w[5]}, {w[12], 0}, kValueColor}, fontSize, textalign::Left);
}

}  // namespace baloot
