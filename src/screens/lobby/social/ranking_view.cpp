/*
 * Draws one ranking into two panels that it may share with other rankings. The constructor adds a
 * podium and a list of its own, so SetActive can hide this ranking without touching its
 * neighbours. Populate clears both and deals the entries out by index, the first three to fixed
 * podium places and the rest to rows. Its input must therefore come sorted, best first.
 */
#include "screens/lobby/social/ranking_view.h"

#include "screens/common/pieces.h"
#include "screens/lobby/lobby_widgets.h"

namespace baloot {
namespace {

struct PodiumPlace {
    // In steps of the width grid.
    ui::Vec2 position;
    // A pointer to a member, so that the constant table can name a sprite before a catalogue is at
    // hand. CreatePodiumPlace reads it from the skin.
    ui::Sprite SpriteCatalogue::*placeholder;
};

// In order of rank: the first in the middle and 4 steps higher, the second on the left, the third
// on the right. Names are 27 steps wide and the places 29 apart, so neighbours keep 2 steps
// between them.
constexpr PodiumPlace kPodium[] = {
    {{0, 2}, &SpriteCatalogue::AVATAR_GUEST_1_},
    {{-29, -2}, &SpriteCatalogue::AVATAR_GUEST_2},
    {{29, -2}, &SpriteCatalogue::AVATAR_GUEST_3},
};

constexpr ui::Color kValueColor = ui::Color::FromRgb(0xf6dc94);

// Empty for a profile that has none.
std::string LevelOf(const protocol::Profile& profile) {
    for (const auto& [name, value] : profile.statistics) {
        if (name == "LEVEL") return std::to_string(value);
    }
    return {};
}

}  // namespace

RankingView::RankingView(Screen& screen, const ui::Widget& podiumPanel, const ui::Widget& listPanel)
    : ScreenPart(screen), podium(podiumPanel.AddChild("podium")), portraits(screen) {
    const ui::Widget well = gui.CreateImage(skin.popUpInsideBase, "scrollableTab", listPanel,
                                            {.size = listPanel.Size()});
    list = CreateRowList(screen, well);
}

void RankingView::Populate(const std::vector<protocol::LeaderboardEntry>& entries) {
    // Goes first, as a running download would write into a picture that the next lines destroy.
    portraits.StopDownloads();
    DestroyChildren(podium);
    DestroyChildren(list);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const protocol::LeaderboardEntry& entry = entries[index];
        // Skipping does not shift the index, so ranks stay true. If the fifth entry is left out,
        // the rows read 4 and then 6.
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
    // Switches the parent and not just the list, so that what surrounds the rows goes with them.
    list.Parent().SetActive(active);
}

void RankingView::CreatePodiumPlace(std::size_t index, const protocol::LeaderboardEntry& entry) {
    const auto& [position, placeholder] = kPodium[index];
    const ui::Widget place = gui.CreateImage(skin.PIXEL_TRANSPARENT, "profileBase", podium,
                                             {MiddleCenter, {W(22), W(25)}, position * W(1)});
    const ui::Widget frame = portraits.Create(place, {MiddleCenter, {W(20), W(20)}, {0, W(3)}},
                                              entry.profile.avatarUrl, skin.*placeholder);
    // The badge hangs on the border, which lies outside the portrait's mask, so it is not clipped.
    CreateLevelBadge(screen, frame, {TopRight, {W(7), W(7)}, {-W(1), -W(2)}})
        .SetText(LevelOf(entry.profile));

    const int fontSize = FontSize(3);
    gui.CreateText(std::to_string(index + 1), place, {TopCenter, {W(6), W(6)}, {0, W(4)}},
                   fontSize);
    CreateName(screen, entry.profile.displayName, place, {BottomCenter, {W(27), W(7)}, {0, W(1)}},
               FontSize(2));
    gui.CreateText(std::to_string(entry.value), place,
                   {BottomCenter, {W(24), W(5)}, {0, -W(5)}, kValueColor}, fontSize);
}

void RankingView::CreateListRow(std::size_t index, const protocol::LeaderboardEntry& entry) {
    const int fontSize = FontSize(2);
    const ui::Widget row = CreateRow(screen, "profileBase", list);
    // Laid out from the right edge: the rank covers steps 2 to 8, the portrait 9 to 19 and the
    // name 21 to 61. The value is placed from the left edge.
    gui.CreateText(std::to_string(index + 1), row, {MiddleRight, {W(6), W(5)}, {-W(5), 0}},
                   fontSize);
    portraits.Create(row, {MiddleRight, {W(10), W(10)}, {-W(14), 0}}, entry.profile.avatarUrl,
                     skin.AVATAR_GUEST_4);
    CreateName(screen, entry.profile.displayName, row, {MiddleRight, {W(40), W(5)}, {-W(41), 0}},
               fontSize, textalign::Right);
    gui.CreateText(std::to_string(entry.value), row,
                   {MiddleLeft, {W(18), W(5)}, {W(12), 0}, kValueColor}, fontSize, textalign::Left);
}

}  // namespace baloot
