#include "sim/online/online_player.h"

#include "engine/ui/canvas.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace sim {
namespace {

using baloot::Screens;
using baloot::UiText;

constexpr float kSlowestLook = 1.5F;
// Half the slider's width.
constexpr float kSliderEnd = 0.5F;
constexpr int kBlindStakes = 3;
constexpr ui::Vec2 kSwipe{-300, 0};

}  // namespace

OnlinePlayer::OnlinePlayer(Device& device, std::uint64_t seed, Habits habits)
    : device(device), random(seed), atTable(device, random.Bits(), habits) {}

void OnlinePlayer::Step() {
    if (!device.IsRunning() || device.IsPaused()) return;
    seated = seated || device.IsShown(Screens::GAME);
    atTable.Step();

    const double now = device.GetWorld().Now();
    if (now < nextLook || device.IsShown(Screens::BUSY)) return;
    nextLook = now + random.Between(0, kSlowestLook);

    if (device.IsShown(Screens::MESSAGE)) {
        AnswerMessage();
    } else if (device.IsShown(Screens::LANGUAGE)) {
        device.TryTap(device.Find("guestLogin"));
    } else if (device.IsShown(Screens::GAME)) {
        if (walkingAway) device.PressBack();
    } else if (device.IsShown(Screens::RATE)) {
        device.PressBack();
    } else if (!seated && device.IsShown(Screens::HOME)) {
        if (device.IsShown(Screens::BET)) return ChooseStake();
        ChooseClassic();
    }
}

bool OnlinePlayer::IsAtHome() const {
    return device.IsShown(Screens::HOME) && !device.IsShown(Screens::BUSY) &&
           !device.IsShown(Screens::MESSAGE) && device.Shell().CurrentScreen() == Screens::HOME;
}

void OnlinePlayer::AnswerMessage() {
    if (device.FindText(device.Text(baloot::MessageText::LeaveGame))) {
        left = device.TryTap(device.FindText(device.Text(UiText::Yes))) || left;
    } else if (!device.FindText(device.Text(baloot::MessageText::Idle)) ||
               !device.IsShown(Screens::GAME)) {
        device.TryTap(device.FindText(device.Text(UiText::Ok)));
    }
}

// A stake that the balance does not cover leaves START dead, and another is chosen. After a few
// such, the player looks at the price and goes for a lower stake than the last, as a person would:
// blind choices could go on until the room that the others have entered is closed.
void OnlinePlayer::ChooseStake() {
    if (std::exchange(stakeChosen, false)) {
        if (device.TryTap(device.Find("startGO"))) {
            refusedStakes = 0;
            return;
        }
        ++refusedStakes;
    }
    // The stakes fall from the left end of the slider to the right.
    const float lowest = refusedStakes < kBlindStakes ? -kSliderEnd : chosenStake;
    chosenStake = random.Between(lowest, kSliderEnd);
    const ui::Widget slider = device.Find("Slider");
    device.GetCanvas().Tap(slider.CanvasPosition() + ui::Vec2{slider.Size().x * chosenStake, 0});
    stakeChosen = true;
}

void OnlinePlayer::ChooseClassic() {
    if (!device.TryTap(device.Find("classicBtnGO"))) device.GetCanvas().Drag({}, kSwipe);
}

}  // namespace sim
