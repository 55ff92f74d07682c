/*
 * Plays the opening of a chest and adds its reward to the player's balance. Build lays out the
 * parts, and each payout then resets them, steps the chest through its pictures and lets the coin
 * and the amount fly out part of the way through. The balance changes after the last picture, in
 * the same routine.
 */
#include "screens/lobby/daily_bonus_screen.h"

#include "screens/common/entrance.h"
#include "screens/lobby/lobby_widgets.h"
#include "services/player/player_data.h"
#include "shell/catalogue/audio.h"
#include "shell/ui_manager.h"
#include "shell/widgets/animation_manager.h"

namespace baloot {
namespace {

constexpr std::size_t kFrames = SpriteCatalogue::kChestFrameCount;
// The pictures share one second between them, however many the catalogue has.
constexpr float kFrameSeconds = 1.0F / kFrames;
// Counted from 0, so the coins leave just before the nineteenth picture is set.
constexpr std::size_t kBurstFrame = 18;

}  // namespace

void DailyBonusScreen::Build() {
    CreateRoot(Skin().PIXEL_LESS_TRANSPARENT, "DailyBonusScreen");
    const ui::Widget base = Gui().CreateButton(Skin().PIXEL_TRANSPARENT, "Base", Root(),
                                               {.size = {Grid().width, Grid().height}});
    OnClick(base, [this] {
        Close();
        SetInactive();
    });

    confetti = base.AddChild("confetti");
    confetti.AddConfetti(Skin().CHEST_CONFETTI_EXPLOSION);
    confetti.SetLocalPosition({0, W(25)});
    starBurst = Gui().CreateImage(Skin().starBurst, "starBurst", base, {.size = {W(90), W(90)}});
    giftBox = Gui().CreateImage(Skin().giftBoxClosed, "GiftBox", base, {.size = {W(50), W(50)}});
    coinImg = Gui().CreateImage(Skin().coin, "coin", giftBox, {.size = {W(8), W(8)}});
    coinTxt = Gui().CreateText("amount", giftBox, {.size = {W(15), W(10)}}, FontSize(5));
}

void DailyBonusScreen::OnFrame() {
    if (IsShown()) TurnStarBurst(starBurst);
}

engine::Routine DailyBonusScreen::PlayChestAnimation(int reward) {
    Shell().PlaySound(Audio::gift);
    // The previous payout left both parts outside the box at full size. They start again at its
    // origin, scaled to nothing.
    for (const ui::Widget& part : {coinImg, coinTxt}) {
        part.SetLocalPosition(ui::kZero);
        part.SetLocalScale(ui::kZero);
    }
    coinTxt.SetText(std::to_string(reward));
    giftBox.SetSprite(Skin().CHEST_FRAMES.front());
    co_await engine::NextFrame();

    for (std::size_t frame = 0; frame < kFrames; ++frame) {
        if (frame == kBurstFrame) ReleaseCoins();
        giftBox.SetSprite(Skin().CHEST_FRAMES.at(frame));
        co_await engine::Seconds(kFrameSeconds);
    }
    // The balance is read only now, after the waits, so a change made during the animation is
    // kept.
    Record().SetBalance(SaturatingAdd(Record().GetBalance(), reward));
}

void DailyBonusScreen::ReleaseCoins() {
    confetti.PlayConfetti();
    // The coin flies to x = -W(6) and the amount to W(6), so they end side by side at the same
    // height.
    for (const auto& [part, x] : {std::pair(coinImg, -W(6)), std::pair(coinTxt, W(6))}) {
        const Tween flight{
            .toPosition = ui::Vec2{x, W(30)}, .toScale = ui::kOne, .delay = kLateEntry};
        Run(AnimationManager::TransformAnimation(part, EntryTween(flight)));
    }
}

}  // namespace baloot
