/*
 * Builds the experience bar with the photo, level and name on it, and keeps them up to date
 * through events. Experience comes from XPoints, read once when the card is built and again when
 * the record's own experience changes. The name and photo come through ShowPlayer, either called
 * by the owner or reached from MySocialData when the backend raises the social profile.
 */
#include "screens/lobby/player_card.h"

#include "screens/common/pieces.h"
#include "screens/lobby/lobby_widgets.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/player/xpoints.h"
#include "services/utilities.h"

namespace baloot {

PlayerCard::PlayerCard(Screen& screen, const ui::Widget& parent, const Layout& layout)
    : ScreenPart(screen) {
    const ui::Widget bar = CreateBar(parent, layout.bar);
    progressTxt = gui.CreateText("progress", bar, layout.progress, FontSize(3));
    const Photo photo =
        CreatePhoto(screen, bar, {layout.photoAnchor, skin.photoBase.Size(), layout.photoPosition},
                    skin.AVATAR_GUEST_1_);
    profileImage = photo.picture;
    // `level` is measured from whichever parent is picked here, so it has to change together with
    // `levelOnPhoto`.
    levelTxt = CreateLevelBadge(screen, layout.levelOnPhoto ? photo.frame : bar, layout.level);
    playerNameTxt = gui.CreateText("playerName", bar, layout.name, FontSize(3));
    playerNameTxt.SetText("");
    Subscribe();
    ShowExperience();
}

void PlayerCard::ShowPlayer(const std::string& name, const std::string& avatarUrl) {
    ShowName(playerNameTxt, name);
    // A slow download of an earlier picture must not replace this one.
    routines.StopAll();
    Utilities& utilities = Utilities::Instance(screen.GetRuntime());
    routines.Run(utilities.DownloadPicture(avatarUrl, profileImage));
}

void PlayerCard::MySocialData(const platform::Document& profile) {
    if (profile.IsNull()) return;
    // The picture's address lies three levels down, under picture, data and url.
    ShowPlayer(Utilities::GetInnerValue(profile, {"name"}),
               Utilities::GetInnerValue(profile, {"picture", "data", "url"}));
}

void PlayerCard::ShowExperience() {
    XPoints& points = XPoints::Instance(screen.GetRuntime());
    levelTxt.SetText(points.GetLevel());
    progressTxt.SetText(points.GetLevelXP());
    progressFillMask.SetFill(points.GetLevelXProgress());
}

ui::Widget PlayerCard::CreateBar(const ui::Widget& parent, const Placement& placement) {
    const Placement whole{.size = placement.size};
    ui::Widget bar = gui.CreateImage(skin.progressBarBase, "progressBarBase", parent, placement);
    progressFillMask = CreateFillBar(screen, "progressFill", bar, whole);
    gui.CreateImage(skin.progressBdr, "progressBdr", bar, whole);
    return bar;
}

// The handlers keep this card's address, so the card must stay where it was built and must not be
// copied or moved away.
void PlayerCard::Subscribe() {
    XPoints& points = XPoints::Instance(screen.GetRuntime());
    screen.Listen(points.onXpProgressListener,
                  [this](float progress) { progressFillMask.SetFill(progress); });
    // New experience can also mean a new level, so the level is read again along with the text.
    screen.Listen(points.onXpUpdateListener, [this, &points](const std::string& xp) {
        progressTxt.SetText(xp);
        levelTxt.SetText(points.GetLevel());
    });
    // The backend's experience may replace the device's after the card was built.
    screen.Listen(screen.Record().onXPUpdateListener, [this](int) { ShowExperience(); });
    screen.Listen(screen.Backend().onMySocialDataListener,
                  std::bind_front(&PlayerCard::MySocialData, this));
}

}  // namespace baloot
