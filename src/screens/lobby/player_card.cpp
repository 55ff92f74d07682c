#include "screens/lobby/player_card.h"

#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/player/xpoints.h"
#include "services/utilities.h"

namespace baloot {

using enum alignment;

PlayerCard::PlayerCard(Screen& screen, const ui::Widget& parent, const Layout& layout)
    : screen(screen) {
    const ui::Widget bar = CreateBar(parent, layout.bar);
    progressTxt = screen.Gui().CreateText("progress", bar, layout.progress, screen.FontSize(3));
    const ui::Widget photo = CreatePhoto(bar, layout.photoAnchor, layout.photoPosition);
    CreateLevelBadge(layout.levelOnPhoto ? photo : bar, layout.level);
    playerNameTxt = screen.Gui().CreateText("playerName", bar, layout.name, screen.FontSize(3));
    playerNameTxt.SetText("");
    Subscribe();
    ShowExperience();
}

void PlayerCard::ShowPlayer(const std::string& name, const std::string& avatarUrl) {
    playerNameTxt.SetText(name);
    // A slow download of an earlier picture must not replace this one.
    download.Stop();
    Utilities& utilities = Utilities::Instance(screen.GetRuntime());
    download = screen.Run(utilities.DownloadPicture(avatarUrl, profileImage));
}

void PlayerCard::MySocialData(const platform::Document& profile) {
    if (profile.IsNull()) return;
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
    const GUIBaseClass& gui = screen.Gui();
    const SkinManager& skin = screen.Skin();
    const Placement whole{MiddleCenter, placement.size};
    ui::Widget bar = gui.CreateImage(skin.progressBarBase, "progressBarBase", parent, placement);
    progressFillMask = gui.CreateImage(skin.PIXEL_WHITE, "progressFillMask", bar, whole);
    progressFillMask.SetImageMode(ui::ImageMode::Filled);
    progressFillMask.AddMask(ui::MaskPicture::Hidden);
    gui.CreateImage(skin.progressFill, "progressFill", progressFillMask, whole);
    gui.CreateImage(skin.progressBdr, "progressBdr", bar, whole);
    return bar;
}

ui::Widget PlayerCard::CreatePhoto(const ui::Widget& bar, alignment anchor, ui::Vec2 position) {
    const GUIBaseClass& gui = screen.Gui();
    const SkinManager& skin = screen.Skin();
    const Placement whole{MiddleCenter, skin.photoBase.Size()};
    ui::Widget frame =
        gui.CreateImage(skin.PROFILE_IMAGE_BASE, "photoBase", bar, {anchor, whole.size, position});
    const ui::Widget mask = gui.CreateImage(skin.PROFILE_IMAGE_BASE, "photoMask", frame, whole);
    mask.AddMask(ui::MaskPicture::Hidden);
    profileImage = gui.CreateImage(skin.AVATAR_GUEST_1_, "profileImage", mask, whole);
    gui.CreateImage(skin.PROFILE_IMAGE_BORDER, "profileBdr", frame, whole);
    return frame;
}

void PlayerCard::CreateLevelBadge(const ui::Widget& parent, const Placement& placement) {
    const GUIBaseClass& gui = screen.Gui();
    const SkinManager& skin = screen.Skin();
    const ui::Widget badge = gui.CreateImage(skin.levelBase, "levelBase", parent, placement);
    levelTxt = gui.CreateText("level", badge, {MiddleCenter, {screen.W(4), screen.W(4)}},
                              screen.FontSize(3));
    gui.CreateImage(skin.Crowns[Crown::Gold], "crown", badge,
                    {TopCenter, {screen.W(5), screen.W(5)}});
}

void PlayerCard::Subscribe() {
    XPoints& points = XPoints::Instance(screen.GetRuntime());
    subscriptions.push_back(points.onXpProgressListener.Subscribe(
        [this](float progress) { progressFillMask.SetFill(progress); }));
    subscriptions.push_back(
        points.onXpUpdateListener.Subscribe([this, &points](const std::string& xp) {
            progressTxt.SetText(xp);
            levelTxt.SetText(points.GetLevel());
        }));
    // The backend's experience may replace the device's after the card was built.
    subscriptions.push_back(
        screen.Record().onXPUpdateListener.Subscribe([this](int) { ShowExperience(); }));
    subscriptions.push_back(
        BackendManager::Instance(screen.GetRuntime())
            .onMySocialDataListener.Subscribe(std::bind_front(&PlayerCard::MySocialData, this)));
}

}  // namespace baloot
