/*
 * Puts a gift box with turning rays and a line of text on a host screen, and pays a fixed number
 * of coins when its gate is open. The server's time decides through the gate whether the gift is
 * due, while the fixed steps turn the rays and count the wait down. A tap either pays out and
 * starts the next wait, or shows a message.
 */
#include "screens/lobby/daily_gift.h"

#include "screens/lobby/lobby_widgets.h"
#include "services/ads/ads_manager.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "shell/ui_manager.h"

namespace baloot {

DailyGift::DailyGift(Screen& screen) : ScreenPart(screen) {
    const ui::Vec2 place{-W(20), -H(17)};
    giftBaseGO = gui.CreateImage(skin.starBurst, "giftBase", screen.Root(),
                                 {TopRight, {W(30), W(30)}, place});
    giftBoxGO = gui.CreateButton(skin.giftBoxClosed, "GiftBox", screen.Root(),
                                 {TopRight, {W(18), W(14)}, place});
    giftTimeGO = gui.CreateText("initializing", giftBoxGO,
                                {MiddleCenter, {W(25), W(3)}, {0, -W(10)}}, FontSize(3));
    // Not registered for the language: the claim text is, once the gift is due.
    giftTimeGO.SetText(skin.Text(UiText::Initializing));
    screen.OnClick(giftBoxGO, [this] { RewardClicked(); });
}

void DailyGift::ServerTime(engine::TimePoint now) {
    const PlayerData& record = screen.Record();
    gate.Judge(now, record.GetDailyChestUnlockTime(), record.GetRewardInterval());
    if (gate.IsOpen()) screen.Localize(giftTimeGO, UiText::Claim);
}

void DailyGift::FixedStep(double elapsed) {
    TurnStarBurst(giftBaseGO);
    if (gate.CountDown(elapsed)) giftTimeGO.SetText(gate.CountdownText());
}

void DailyGift::RewardClicked() {
    if (!gate.IsOpen()) {
        // The message quotes whatever the box shows at that moment, such as the remaining time.
        screen.Shell().GetMessageScreen({}, skin.Text(UiText::NextReward, giftTimeGO.Text()),
                                        false);
        return;
    }
    PlayerData& record = screen.Record();
    gate.Take(record.GetRewardInterval());
    // ServerTime later hands this stored time to the gate together with the interval.
    record.SetDailyChestUnlockTime(screen.Backend().Time);
    screen.Shell().GetDailyBonusScreen(kCoins);
    screen.Sibling<AdsManager>().ShowRewarded();
}

}  // namespace baloot
