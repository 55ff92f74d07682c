#include "shell/busy_screen.h"
#include "shell/screen_pieces.h"

namespace baloot {
namespace {

using enum alignment;

constexpr float kLongestShow = 30;
constexpr float kOpacityPerSecond = 2;

}  // namespace

void BusyScreen::SetType(BusyType newType, const std::string& msg) {
    if (newType != type) {
        type = newType;
        const bool loading = type == BusyType::LOADING;
        busyIcon.SetSprite(loading ? Skin().BUSY_LOADING : Skin().BUSY_NONETWORK);
        busyIcon.SetAngle(0);
        SetOpacity(1);
        loadingMsg.SetText(loading ? kPleaseWait : kNoNetwork);
    }
    if (!msg.empty()) loadingMsg.SetText(msg);
}

void BusyScreen::Build() {
    CreateRoot(Skin().PIXEL_SEMI_TRANSPARENT, "BusyScreen");
    busyIcon =
        Gui().CreateImage(Skin().BUSY_NONETWORK, "busyIcon", Root(), {.size = {W(15), W(15)}});
    loadingMsg = Gui().CreateText("LOADING.....", Root(),
                                  {MiddleCenter, {W(75), W(5)}, {0, -H(10)}}, FontSize(2));
}

void BusyScreen::OnOpened() {
    HideAfter(kLongestShow);
}

void BusyScreen::OnFrame() {
    if (!IsShown()) return;
    if (type == BusyType::LOADING) {
        TurnSpinner(busyIcon);
    } else {
        Pulse();
    }
}

void BusyScreen::Pulse() {
    if (alphaValue >= 1) fadingOutSpeed = -kOpacityPerSecond;
    if (alphaValue <= 0) fadingOutSpeed = kOpacityPerSecond;
    SetOpacity(alphaValue + FrameTime() * fadingOutSpeed);
}

void BusyScreen::SetOpacity(float opacity) {
    alphaValue = opacity;
    busyIcon.SetColor(ui::kWhite.WithAlpha(opacity));
}

}  // namespace baloot
