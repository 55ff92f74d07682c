/*
 * Builds a seat's portrait, hand holder, badges and level, and fills them for whoever sits there.
 * ShowPlayer writes the name and level and either sets the guest picture or starts a download,
 * which the next ShowPlayer or Vacate stops. The free functions decide what a player is called,
 * here and for other callers. The badges are switched separately and are not touched by a change
 * of player.
 */
#include "screens/table/view/seat_panel.h"

#include <algorithm>

#include "core/foundations/settings.h"
#include "engine/text/utf8.h"
#include "screens/common/pieces.h"
#include "services/utilities.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

constexpr std::size_t kLongestName = 10;
constexpr float kSlideSeconds = 0.5F;

// The other three seats go by a fixed name, whoever sits there: the setting, or else a label.
struct FixedName {
    PlayerPosition seat;
    std::string Settings::*setting;
    UiText label;
};

constexpr FixedName kFixedNames[] = {
    {PlayerPosition::EAST, &Settings::eastName, UiText::RightSeat},
    {PlayerPosition::NORTH, &Settings::northName, UiText::Partner},
    {PlayerPosition::WEST, &Settings::westName, UiText::LeftSeat},
};

}  // namespace

std::string DisplayName(const std::string& name) {
    // The limit counts characters, not bytes, so an Arabic name is not cut in the middle of a
    // letter. Ten characters pass unchanged; "ABCDEFGHIJK" has eleven and becomes "ABCDEFGHIJ..",
    // twelve with the dots.
    if (engine::CountCharacters(name) <= kLongestName) return name;
    return engine::FirstCharacters(name, kLongestName) + "..";
}

std::string SeatName(const Screen& screen, PlayerPosition seat) {
    // The seat must be east, north or west. The user's seat has no row in the table, and the
    // result of the search is used without a check.
    const FixedName& fixed = *std::ranges::find(kFixedNames, seat, &FixedName::seat);
    const std::string& chosen = screen.Shared<Settings>().*fixed.setting;
    return chosen.empty() ? screen.Skin().Text(fixed.label) : chosen;
}

std::string PlayerName(const Screen& screen, const IPlayerManager& player) {
    const bool trainingBot = player.IsBot() && screen.Shell().GetGameMode() == GameMode::TUTORIAL;
    return trainingBot ? SeatName(screen, player.Position()) : player.Name();
}

SeatPanel::SeatPanel(Screen& screen, const SeatLayout& layout)
    : ScreenPart(screen), layout(layout) {
    root = gui.CreateImage(skin.PIXEL_TRANSPARENT, layout.name, screen.Root(), layout.root);
    handHolder = gui.CreateImage(skin.PIXEL_TRANSPARENT, layout.name + "Deck", root, layout.hand);
    handHolder.SetAngle(layout.handAngle);
    // Has to come before the badges and the level, which take the frame or the base as their
    // parent.
    CreatePortrait();
    contractBadge = CreateBadge("Contract", layout.contractBadge, skin.CONTRACT_SUN_ICON, W(3));
    dealerBadge = CreateBadge("Dealer", layout.dealerBadge, skin.CONTRACT_DEALER_ICON, W(7) / 2);
    CreateLevel();
}

void SeatPanel::CreatePortrait() {
    const Placement portrait{MiddleCenter, {W(15), W(20)}, layout.portrait};
    base = gui.CreateImage(skin.GAMEPLAY_PROFILE_BASE, layout.name + "Base", root, portrait);
    base.AddMask(ui::MaskPicture::Shown);
    avatar = gui.CreateImage(skin.*layout.guestAvatar, layout.name + "Avatar", base,
                             {TopCenter, {W(15), W(15)}, {0, -W(7)}});
    nameTxt = gui.CreateText(layout.name + "NameTxt", avatar,
                             {MiddleCenter, {W(12), W(3)}, {0, -W(9)}}, FontSize(3));
    nameTxt.SetText("");
    // A sibling of the base with the same placement, not its child: the mask on the base would
    // otherwise clip the badges and bubbles that hang over the frame's edge.
    frame = gui.CreateImage(skin.GAMEPLAY_PROFILE_BORDER, layout.name + "Border", root, portrait);
}

// The user's level is a crowned medal on the frame; the others' is a small tag inside theirs.
void SeatPanel::CreateLevel() {
    if (layout.IsUser()) {
        levelTxt = CreateLevelBadge(screen, frame, layout.level);
    } else {
        const ui::Widget tag =
            gui.CreateImage(skin.itemsBase, layout.name + "LevelCrown", base, layout.level);
        levelTxt = gui.CreateText("0", tag, {.size = {W(3), W(3)}}, FontSize(3));
    }
}

ui::Widget SeatPanel::CreateBadge(const std::string& name, alignment corner, const ui::Sprite& icon,
                                  float iconSize) const {
    ui::Widget badge = gui.CreateImage(skin.CONTRACT_BASE, layout.name + name + "Base", frame,
                                       {corner, {W(6), W(6)}});
    // The icon is the badge's first child, which ShowContractBadge relies on when it swaps the
    // picture through Child(0).
    gui.CreateImage(icon, layout.name + name, badge, {.size = {iconSize, iconSize}});
    badge.SetActive(false);
    return badge;
}

void SeatPanel::ShowPlayer(const IPlayerManager& player) {
    // A named player at another seat appears under the seat's fixed name. An empty name stays
    // empty instead, so a seat without a name does not look taken.
    const bool ownName = layout.IsUser() || player.Name().empty();
    nameTxt.SetText(ownName ? DisplayName(player.Name()) : SeatName(screen, layout.position));
    levelTxt.SetText(player.Level());

    // Without this, a slow picture of the previous player could arrive late and replace the new
    // one.
    download.Stop();
    if (player.AvatarUrl().empty()) {
        avatar.SetSprite(skin.*layout.guestAvatar);
    } else {
        Utilities& utilities = Utilities::Instance(screen.GetRuntime());
        download = routines.Run(utilities.DownloadPicture(player.AvatarUrl(), avatar));
    }
}

void SeatPanel::Vacate() {
    routines.StopAll();
    avatar.SetSprite(skin.*layout.guestAvatar);
    nameTxt.SetText("");
    levelTxt.SetText("");
}

void SeatPanel::ShowContractBadge(ContractType type) const {
    const ui::Widget icon = contractBadge.Child(0);
    if (IsNoTrumpContract(type)) {
        icon.SetSprite(type == ContractType::SUN ? skin.CONTRACT_SUN_ICON
                                                 : skin.CONTRACT_ASHKAL_ICON);
    } else {
        // A type without a suit throws here, before the badge is switched on, so the badge stays
        // as it was.
        icon.SetSprite(skin.GetCardSymble(ToCardSuit(type), false));
    }
    contractBadge.SetActive(true);
}

void SeatPanel::SlideTo(float y) {
    // A slide still under way is stopped first, or two animations would pull the root to different
    // heights. The new one starts from wherever the seat is and keeps its x.
    slide.Stop();
    slide = Animate(root,
                    {.toPosition = ui::Vec2{root.LocalPosition().x, y}, .duration = kSlideSeconds});
}

}  // namespace baloot
