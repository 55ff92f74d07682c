#include "screens/lobby/daily_gift.h"

#include "screens/lobby/lobby_widgets.h"
#include "services/ads/ads_manager.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "shell/ui_manager.h"

namespace baloot {

using enum alignment;

DailyGift::DailyGift(Screen& home) : home(home) {
    GUIBaseClass& gui = home.Gui();
    const SkinManager& skin = home.Skin();
    const ui::Vec2 place{-home.W(20), -home.H(17)};
    giftBaseGO = gui.CreateImage(skin.starBurst, "giftBase", home.Root(),
                                 {TopRight, {home.W(30), home.W(30)}, place});
    giftBoxGO = gui.CreateButton(skin.giftBoxClosed, "GiftBox", home.Root(),
                                 {TopRight, {home.W(18), home.W(14)}, place});
    giftTimeGO =
        gui.CreateText("initializing", giftBoxGO,
                       {MiddleCenter, {home.W(25), home.W(3)}, {0, -home.W(10)}}, home.FontSize(3));
    home.OnClick(giftBoxGO, [this] { RewardClicked(); });
}

void DailyGift::ServerTime(engine::TimePoint now) {
    const PlayerData& record = home.Record();
    gate.Judge(now, record.GetDailyChestUnlockTime(), record.GetRewardInterval());
    if (gate.IsOpen()) home.Localize(giftTimeGO, UiText::Claim);
}

void DailyGift::FixedStep() {
    TurnStarBurst(giftBaseGO);
    if (gate.CountDown(engine::Runtime::kFixedStep)) giftTimeGO.SetText(gate.CountdownText());
}

void DailyGift::RewardClicked() {
    if (!gate.IsOpen()) {
        home.Shell().GetMessageScreen({}, "Next reward in " + giftTimeGO.Text(), false);
        return;
    }
    PlayerData& record = home.Record();
    gate.Take(record.GetRewardInterval());
    record.SetDailyChestUnlockTime(BackendManager::Instance(home.GetRuntime()).Time);
    home.Shell().GetDailyBonusScreen(kCoins);
    home.Sibling<AdsManager>().ShowRewarded();
}

}  // namespace baloot
