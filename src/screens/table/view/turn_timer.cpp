/*
 * Shows how much of a turn is left. Start runs Drain, which lowers the bar frame by frame and,
 * when the time is up, hands over to BusyPlayer, which turns the spinner until StopSpinner. Each
 * has its own handle, so the bar and the spinner are stopped separately.
 */
#include "screens/table/view/turn_timer.h"

#include "screens/common/pieces.h"
#include "shell/catalogue/audio.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

constexpr float kWarningSeconds = 4;
// The spinner does not show against a face, so the picture under it is darkened.
constexpr ui::Color kWaitingTint{0.35F, 0.35F, 0.35F, 1};

}  // namespace

TurnTimer::TurnTimer(Screen& screen, const SeatLayout& layout, const SeatPanel& panel)
    : ScreenPart(screen), warns(layout.IsUser()) {
    spinner = gui.CreateImage(skin.BUSY_LOADING, layout.name + "Busy", panel.Avatar(),
                              {.size = {W(9), W(9)}});
    spinner.SetActive(false);

    bar = CreateFillBar(screen, layout.name + "Timer", panel.Base(),
                        {BottomCenter, {W(16), W(2)}, {0, W(3) / 2}});
    bar.SetFill(0);
}

void TurnTimer::Start(float seconds) {
    draining.Stop();
    draining = routines.Run(Drain(seconds));
}

void TurnTimer::Stop() {
    draining.Stop();
    bar.SetFill(0);
}

void TurnTimer::StopSpinner() {
    spinning.Stop();
    spinner.SetActive(false);
    // The spinner was created as a child of the avatar, so this takes the dark tint off the
    // portrait.
    spinner.Parent().SetColor(ui::kWhite);
}

engine::Routine TurnTimer::Drain(float seconds) {
    bool toWarn = warns;
    float remaining = seconds;
    // With zero seconds the loop is skipped: nothing is divided by zero, and the spinner starts at
    // once.
    while (remaining > 0) {
        co_await engine::NextFrame();
        bar.SetFill(remaining / seconds);
        remaining -= screen.FrameTime();
        // The flag makes the sound play once per turn. A turn of 3 seconds warns right after its
        // first frame.
        if (toWarn && remaining < kWarningSeconds) {
            screen.Shell().PlaySound(Audio::TimeOver);
            toWarn = false;
        }
    }
    // As a routine of its own it lets Drain end, so IsDraining turns false although the spinner
    // still turns.
    spinning = routines.Run(BusyPlayer());
}

engine::Routine TurnTimer::BusyPlayer() {
    spinner.SetActive(true);
    spinner.Parent().SetColor(kWaitingTint);
    while (true) {
        TurnSpinner(spinner);
        co_await engine::NextFrame();
    }
}

}  // namespace baloot
