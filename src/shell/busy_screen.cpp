#include "shell/busy_screen.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "shell/screen_pieces.h"

namespace baloot {
namespace {

using enum alignment;

constexpr float kLongestShow = 30;
constexpr float kOpacityPerSecond = 2;
constexpr const char* kFirstLine = "LOADING.....";

// The lines that the waits of the app pass in, in English, with their entries in the catalogue.
constexpr std::pair<std::string_view, UiText> kLines[] = {
    {kFirstLine, UiText::Loading},
    {"Connecting...", UiText::Connecting},
    {kPleaseWait, UiText::PleaseWait},
    {kNoNetwork, UiText::NoNetwork},
    {"Trying to reconnect...", UiText::TryingToReconnect},
    {"Connected to the room...", UiText::ConnectedToRoom},
    {"Reconnecting to game...", UiText::ReconnectingToGame},
    {"Rejoining previous game...", UiText::RejoiningGame},
    {"Game will start in a moment...", UiText::GameStartsSoon},
    {"Fetching data...", UiText::FetchingData},
    {"Loading data...", UiText::LoadingData},
};

}  // namespace

void BusyScreen::SetType(BusyType newType, const std::string& msg) {
    if (newType != type) {
        type = newType;
        const bool loading = type == BusyType::LOADING;
        busyIcon.SetSprite(loading ? Skin().BUSY_LOADING : Skin().BUSY_NONETWORK);
        busyIcon.SetAngle(0);
        SetOpacity(1);
        ShowLine(loading ? kPleaseWait : kNoNetwork);
    }
    if (!msg.empty()) ShowLine(msg);
}

void BusyScreen::Build() {
    CreateRoot(Skin().PIXEL_SEMI_TRANSPARENT, "BusyScreen");
    busyIcon =
        Gui().CreateImage(Skin().BUSY_NONETWORK, "busyIcon", Root(), {.size = {W(15), W(15)}});
    loadingMsg = Gui().CreateText(kFirstLine, Root(), {MiddleCenter, {W(75), W(5)}, {0, -H(10)}},
                                  FontSize(2));
    ShowLine(kFirstLine);
}

// A line that the catalogue has reads in the player's language.
void BusyScreen::ShowLine(std::string_view line) {
    const auto* known =
        std::ranges::find(kLines, line, &std::pair<std::string_view, UiText>::first);
    loadingMsg.SetText(known == std::end(kLines) ? std::string(line) : Skin().Text(known->second));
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
