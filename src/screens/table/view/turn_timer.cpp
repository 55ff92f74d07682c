#include "screens/table/view/turn_timer.h"

#include "shell/catalogue/audio.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

constexpr float kWarningSeconds = 4;
constexpr float kSpinDegreesPerFrame = 2;
// The spinner does not show against a face, so the picture under it is darkened.
constexpr ui::Color kWaitingTint{0.35F, 0.35F, 0.35F, 1};

}  // namespace

TurnTimer::TurnTimer(Screen& screen, const SeatLayout& layout, const SeatPanel& panel)
    : TablePart(screen), warns(layout.IsUser()) {
    spinner = gui.CreateImage(skin.BUSY_LOADING, layout.name + "Busy", panel.Avatar(),
                              {MiddleCenter, {W(9), W(9)}});
    spinner.SetActive(false);

    const ui::Vec2 size{W(16), W(2)};
    bar = gui.CreateImage(skin.PIXEL_WHITE, layout.name + "TimerMask", panel.Base(),
                          {BottomCenter, size, {0, W(3) / 2}});
    bar.AddMask(ui::MaskPicture::Hidden);
    bar.SetImageMode(ui::ImageMode::Filled);
    bar.SetFill(0);
    gui.CreateImage(skin.progressFill, layout.name + "Timer", bar, {MiddleCenter, size});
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
    spinner.Parent().SetColor(ui::kWhite);
}

engine::Routine TurnTimer::Drain(float seconds) {
    bool toWarn = warns;
    float remaining = seconds;
    while (remaining > 0) {
        co_await engine::NextFrame();
        bar.SetFill(remaining / seconds);
        remaining -= screen.FrameTime();
        if (toWarn && remaining < kWarningSeconds) {
            screen.Shell().PlaySound(Audio::TimeOver);
            toWarn = false;
        }
    }
    spinning = routines.Run(BusyPlayer());
}

engine::Routine TurnTimer::BusyPlayer() {
    spinner.SetActive(true);
    spinner.Parent().SetColor(kWaitingTint);
    while (true) {
        spinner.Rotate(kSpinDegreesPerFrame);
        co_await engine::NextFrame();
    }
}

}  // namespace baloot
