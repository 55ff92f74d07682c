/*
 * Keeps the lobby up to date from the backend and the player's record, and starts the ways to
 * play. Opening the screen refreshes the card and the private room button, then asks the backend
 * for social requests and the time, which the handlers from Subscribe deal with. Such news can
 * arrive before the widgets are built, so several handlers test for the root or the card first.
 */
#include "screens/lobby/home_screen.h"

#include <set>

#include "screens/table/private_screen.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/player/xpoints.h"
#include "services/utilities.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

// A friend counts for one gift card at a time, and a request without data is of no use.
SocialRequests UselessRequests(const SocialRequests& requests) {
    SocialRequests useless;
    std::set<std::string> senders;
    for (const platform::Document& request : requests) {
        const std::string data = Utilities::GetInnerValue(request, {"data"});
        const std::string sender = Utilities::GetInnerValue(request, {"from", "id"});
        // The sender is noted only for gift cards, because && skips the insert for other requests.
        // With cards from A, A and B, the second one from A is useless and the first stays.
        const bool repeated = data == kGiftCardData && !senders.insert(sender).second;
        if (repeated || data == Utilities::kInvalid) useless.push_back(request);
    }
    return useless;
}

}  // namespace

void HomeScreen::Subscribe() {
    Listen(Backend().onMySocialRequestsListener, &HomeScreen::GetGiftRequests);
    Listen(Backend().onServerTimeListener, &HomeScreen::ServerTime);
    Listen(Backend().onBackendProfileListener, [this](const BackendProfile& profile) {
        // Profiles of other players may come through the same listener, and the card does not
        // exist until Build has made it.
        if (!card || profile.backendId != Backend().BackendID) return;
        card->ShowPlayer(profile.displayName, profile.avatarUrl);
    });
    Listen(Record().onBalanceUpdateListener, [this](int) { OfferPrivateRoom(); });
    Listen(Record().onXpMultiplierListener, [this](int) { TurnBoosterOn(); });
}

void HomeScreen::OnOpened() {
    card->ShowPlayer(Backend().UserName, Backend().AvatarUrl);
    OfferPrivateRoom();
    Utilities::Instance(GetRuntime()).StopConnectionCheck();
    GetGiftRequests(Backend().socialRequestsList);
    Backend().RecievedSocialRequests();
    Backend().GetCurrentTime();
}

void HomeScreen::ScreenInAnimation(bool animation) {
    Page::ScreenInAnimation(animation);
    entrance.Play();
}

void HomeScreen::OnFixedStep() {
    const double now = GetRuntime().Time();
    // The first step has no predecessor and counts as one fixed step. After that the real gap
    // counts: steps at 10.0 and 12.5 seconds give 2.5.
    const double elapsed = now - lastStep.value_or(now - engine::Runtime::kFixedStep);
    lastStep = now;
    if (!IsShown()) return;
    carousel->FixedStep();
    gift->FixedStep(elapsed);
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

void HomeScreen::OfferPrivateRoom() const {
    privateRoomGO.SetInteractable(Sibling<PrivateScreen>().CanOpen());
}

void HomeScreen::ServerTime(engine::TimePoint now) {
    if (Root()) {
        gift->ServerTime(now);
        const double duration = Record().GetXPDuration();
        // The booster still counts at the very end of its duration: with 3600 seconds, an elapsed
        // 3600 turns it on and 3601 does not. A duration of 0 is ruled out separately, since an
        // elapsed 0 would otherwise pass.
        const double elapsed = engine::SecondsBetween(Record().GetXPBoosterUnlockTime(), now);
        if (duration > 0 && elapsed <= duration) TurnBoosterOn();
    }
    // Outside the test for the root, so that the busy overlay goes even if the lobby has not been
    // built.
    Shell().DismissScreen(Screens::BUSY, true, false);
}

// Both the multiplier listener and ServerTime come here. A repeated call just sets the same state
// again.
void HomeScreen::TurnBoosterOn() {
    if (!Root()) return;
    XPoints::Instance(GetRuntime()).boostXP = true;
    xpBooster.SetSprite(Skin().XP_BOOSTERS_ACTIVE);
}

void HomeScreen::GetGiftRequests(const SocialRequests& requests) {
    if (Root()) Backend().DeleteAppRequest(UselessRequests(requests));
}

}  // namespace baloot
