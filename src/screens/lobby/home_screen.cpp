#include "screens/lobby/home_screen.h"

#include <set>

#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/player/xpoints.h"
#include "services/utilities.h"
#include "shell/ui_manager.h"
#include "shell/widgets/animation_manager.h"

namespace baloot {
namespace {

// A friend counts for one gift card at a time, and a request without data is of no use.
SocialRequests UselessRequests(const SocialRequests& requests) {
    SocialRequests useless;
    std::set<std::string> senders;
    for (const platform::Document& request : requests) {
        const std::string data = Utilities::GetInnerValue(request, {"data"});
        const std::string sender = Utilities::GetInnerValue(request, {"from", "id"});
        const bool repeated = data == kGiftCardData && !senders.insert(sender).second;
        if (repeated || data == Utilities::kInvalid) useless.push_back(request);
    }
    return useless;
}

}  // namespace

void HomeScreen::Subscribe() {
    BackendManager& backend = BackendManager::Instance(GetRuntime());
    Listen(backend.onMySocialRequestsListener, &HomeScreen::GetGiftRequests);
    Listen(backend.onServerTimeListener, &HomeScreen::ServerTime);
    Listen(backend.onBackendProfileListener, [this, &backend](const BackendProfile& profile) {
        if (!card || profile.backendId != backend.BackendID) return;
        card->ShowPlayer(profile.displayName, profile.avatarUrl);
    });
    Listen(Record().onBalanceUpdateListener, &HomeScreen::BalanceUpdate);
    Listen(Record().onXpMultiplierListener, [this](int) { TurnBoosterOn(); });
}

void HomeScreen::OnOpened() {
    BackendManager& backend = BackendManager::Instance(GetRuntime());
    card->ShowPlayer(backend.UserName, backend.AvatarUrl);
    BalanceUpdate(Record().GetBalance());
    Utilities::Instance(GetRuntime()).StopConnectionCheck();
    GetGiftRequests(backend.socialRequestsList);
    backend.RecievedSocialRequests();
    backend.GetCurrentTime();
}

void HomeScreen::ScreenInAnimation(bool /*animation*/) {
    Root().SetActive(true);
    PopIn(Root());

    entering.StopAll();
    const auto enter = [this](const ui::Widget& widget, Tween tween) {
        tween.duration = 0.35F;
        tween.overShoot = true;
        tween.fixTransform = true;
        entering.Run(AnimationManager::TransformAnimation(widget, tween));
    };
    for (const auto& [widget, place, rise, delay] : entrances) {
        widget.SetLocalPosition(place - ui::Vec2{0, rise});
        enter(widget, {.toPosition = place, .delay = delay});
    }
    gift->Box().SetLocalScale(ui::kZero);
    enter(gift->Box(), {.toScale = ui::kOne, .delay = kLateEntrance});
}

void HomeScreen::OnFixedStep() {
    if (!IsShown()) return;
    carousel->FixedStep();
    gift->FixedStep();
}

void HomeScreen::PlayTraining() {
    Record().ForgetRoom();
    Run(Shell().StartTraining());
}

void HomeScreen::PlayClassic() {
    Shell().SetPlayMode(static_cast<int>(PlayMode::FOURPLAYER));
    Shell().SetGameMode(GameMode::CLASSIC);
    Shell().GetBetScreen();
}

void HomeScreen::BalanceUpdate(int balance) {
    coinTxt.SetText(std::to_string(balance));
    privateRoomGO.SetInteractable(balance >= Constants::bets.front());
}

void HomeScreen::ServerTime(engine::TimePoint now) {
    if (Root()) {
        gift->ServerTime(now);
        const double duration = Record().GetXPDuration();
        const double elapsed = engine::SecondsBetween(Record().GetXPBoosterUnlockTime(), now);
        if (duration > 0 && elapsed <= duration) TurnBoosterOn();
    }
    Shell().DismissScreen(Screens::BUSY, true, false);
}

void HomeScreen::TurnBoosterOn() {
    if (!Root()) return;
    XPoints::Instance(GetRuntime()).boostXP = true;
    xpBooster.SetSprite(Skin().XP_BOOSTERS_ACTIVE);
}

void HomeScreen::GetGiftRequests(const SocialRequests& requests) {
    if (Root()) BackendManager::Instance(GetRuntime()).DeleteAppRequest(UselessRequests(requests));
}

}  // namespace baloot
