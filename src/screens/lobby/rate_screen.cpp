/*
 * Runs the rating pop-up from offer to payment. Game results and the screen in front decide when
 * OfferAtHome opens it; the confirm button leads to RateNow, which opens the store page and starts
 * RewardUser. That routine waits, marks the record as rated, adds the coins and raises the event.
 * SendFeedback is a separate path, started from the message screen.
 */
#include "screens/lobby/rate_screen.h"

#include <utility>

#include "screens/lobby/lobby_widgets.h"
#include "services/backend/backend_manager.h"
#include "services/online/network_manager.h"
#include "services/player/player_data.h"
#include "services/utilities.h"
#include "shell/message_screen.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

using enum alignment;

constexpr int kStars = 5;
constexpr float kPauseBeforeReward = 0.5F;

}  // namespace

bool RateScreen::CanOpen() const {
    return Record().GetRateStatus() != 1;
}

void RateScreen::Subscribe() {
    // Each settled game overwrites the result, so a loss after a win withdraws the offer.
    Listen(Sibling<NetworkManager>().onGameSettledListener, [this](bool won) { hasWon = won; });
    Listen(Shell().onScreenForgroundListener, &RateScreen::OfferAtHome);
    Listen(Sibling<MessageScreen>().onPositive, &RateScreen::SendFeedback);
}

void RateScreen::Build() {
    CreatePopUp("RateScreen", {.size = {W(75), W(62)}});
    Localize(CreateHeader(*this, base), UiText::RateUs);
    CreateCloseButton(*this, base);
    CreateLabel(UiText::RatePrompt, base, {MiddleCenter, {W(64), W(14)}, {0, W(9)}}, FontSize(2));
    CreateStars();
    okBt = CreateConfirmButton(*this, base, UiText::RateNow);
    OnClick(okBt, [this] { RateNow(); });
}

void RateScreen::CreateStars() {
    const ui::Sprite& empty = Skin().starBase;
    float x = -W(20);
    for (int star = 1; star <= kStars; ++star, x += W(10)) {
        stars.push_back(Gui().CreateButton(empty, "star_" + std::to_string(star), base,
                                           {MiddleCenter, empty.Size(), {x, -W(7)}}));
        // `star` is copied, since it changes with each turn. It counts from 1: tapping star 3
        // fills indices 0 to 2.
        OnClick(stars.back(), [this, star] { UpdateStars(star); });
    }
}

void RateScreen::OnOpened() {
    UpdateStars(0);
}

void RateScreen::OfferAtHome(const ui::Widget& front, bool /*animation*/) {
    if (!hasWon || front != Shell().RootOf(Screens::HOME)) return;
    // Tested last, so that a lost game or another screen in front does not use up the one offer.
    if (!std::exchange(wasOffered, true)) Shell().GetRateScreen();
}

void RateScreen::UpdateStars(int star) {
    for (int i = 0; i < kStars; ++i)
        stars[i].SetSprite(i < star ? Skin().starFill : Skin().starBase);
}

void RateScreen::RateNow() {
    Utilities::Instance(GetRuntime()).OpenStorePage();
    // The rate status changes only after the pause, so until then the running routine is what
    // stops a second tap from paying twice.
    if (CanOpen() && !rewarding.IsRunning()) rewarding = Run(RewardUser());
}

engine::Routine RateScreen::RewardUser() {
    co_await engine::Seconds(kPauseBeforeReward);
    Record().SetRateStatus();
    Record().SetBalance(SaturatingAdd(Record().GetBalance(), kRewardCoins));
    Shell().GetMessageScreen({}, Skin().Text(MessageText::RateReward, kRewardCoins), false);
    onRateUsListener.Raise(true);
}

void RateScreen::SendFeedback(const engine::ObjectRef& source) {
    if (source != okBt.Object()) return;
    const std::string& name = Backend().UserName;
    Utilities::Instance(GetRuntime())
        .SendFeedbackEMail(Grid().supportEmail, "Message From:" + name, "Type your feedback here.");
}

}  // namespace baloot
