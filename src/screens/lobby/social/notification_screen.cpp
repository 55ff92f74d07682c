/*
 * Receives a challenge as plain data, and shows it as a banner with an accept and an ignore
 * button. RecordNotification only stores the text and the room and raises a flag; OnFrame picks
 * the flag up once the player is logged in. The banner then slides in and a timer starts, and that
 * running timer is also the sign that the banner is up. Timeout, ignore and accept all leave
 * through HideNotification.
 */
#include "screens/lobby/social/notification_screen.h"

#include "screens/lobby/lobby_widgets.h"
#include "screens/lobby/social/challenge.h"
#include "services/backend/backend_manager.h"
#include "services/online/network_manager.h"
#include "shell/ui_manager.h"
#include "shell/widgets/animation_manager.h"

namespace baloot {
namespace {

using enum alignment;

constexpr float kSecondsShown = 15;
constexpr float kSlideSeconds = 0.5F;

std::string ValueOf(const std::map<std::string, std::string>& data, const std::string& key) {
    const auto entry = data.find(key);
    return entry == data.end() ? std::string() : entry->second;
}

}  // namespace

// Touches no widgets, so it does not depend on Build having run.
void NotificationScreen::RecordNotification(const std::map<std::string, std::string>& data) {
    msg = ValueOf(data, "default");
    roomId = ValueOf(data, "roomid");
    notificationPending = true;
}

void NotificationScreen::Build() {
    const ui::Widget& root = CreateRoot(Skin().BASE_WITH_BORDER, "notificationScreen");
    root.SetImageMode(ui::ImageMode::Sliced);
    GUIBaseClass::Set_Anchor_Preset(MiddleCenter, root);
    root.SetSize({W(98), W(22)});
    root.SetLocalPosition({0, H(60)});

    CreatePhoto(*this, root, {MiddleLeft, {W(14), W(14)}, {W(11), 0}}, Skin().AVATAR_GUEST_2);
    msgGO = Gui().CreateText("msg", root, {MiddleCenter, {W(48), W(14)}, {-W(5), 0}}, FontSize(2));
    acceptBtn =
        CreateAnswerButton(root, Skin().greenBtnBase, "acceptBtn", UiText::Accept, W(9) / 2);
    OnClick(acceptBtn, [this] { Accept(); });
    OnClick(CreateAnswerButton(root, Skin().blueBtnBase, "ignoreBtn", UiText::Ignore, -W(9) / 2),
            [this] { HideNotification(); });
}

ui::Widget NotificationScreen::CreateAnswerButton(const ui::Widget& body, const ui::Sprite& face,
                                                  const char* name, UiText label, float y) const {
    ui::Widget button =
        Gui().CreateButton(face, name, body, {MiddleRight, {W(24), W(8)}, {-W(15), y}});
    CreateLabel(label, button, {.size = {W(19), W(6)}}, FontSize(2));
    return button;
}

void NotificationScreen::OnFrame() {
    if (notificationPending && Backend().IsPlayerLoggedIn) {
        ShowPendingNotification();
    }
    // A match can begin or end while the banner is up, so the button is judged again in each
    // frame.
    if (timeOut.IsRunning()) acceptBtn.SetInteractable(CanAccept());
}

bool NotificationScreen::IsResting() const {
    // True exactly when OnFrame would have nothing to do. A new condition there needs its
    // counterpart here.
    return !(notificationPending && Backend().IsPlayerLoggedIn) && !timeOut.IsRunning();
}

void NotificationScreen::ShowPendingNotification() {
    notificationPending = false;
    isAffordable = CanAffordChallenge(Record());
    msgGO.SetText(msg == kChallengeMessage ? Skin().Text(UiText::ChallengeMessage) : msg);
    // Measured from the middle to the banner's centre. The banner is W(22) high, so its top edge
    // comes to rest W(1) below H(50).
    SlideTo(H(50) - W(12));
    // Without this, a challenge shown 10 seconds after another would be hidden by the first one's
    // timer after 5 seconds instead of 15.
    timeOut.Stop();
    timeOut = CallLater(kSecondsShown, [this] { HideNotification(); });
}

void NotificationScreen::HideNotification() {
    timeOut.Stop();
    SlideTo(H(60));
}

void NotificationScreen::SlideTo(float y) {
    const Tween move{.toPosition = ui::Vec2{0, y}, .duration = kSlideSeconds};
    // Two slides at once would pull the root to different heights.
    slide.Stop();
    slide = Run(AnimationManager::TransformAnimation(Root(), move));
}

// A player is in one match at a time, and training counts as one.
bool NotificationScreen::CanAccept() const {
    return isAffordable && !Sibling<NetworkManager>().IsInMatch() && !Shell().IsAtTable();
}

void NotificationScreen::Accept() {
    // The state may have changed since the last frame set the button.
    if (!CanAccept()) return;
    HideNotification();
    EnterChallenge(*this, roomId);
}

}  // namespace baloot
