/*
 * Shows the waiting overlay, whose icon turns while loading and fades in and out when there is no
 * network. SetType chooses icon and line, and OnFrame then animates by the stored type for as long
 * as the screen is shown. Each opening sets the time after which the screen hides itself.
 */
#include "shell/busy_screen.h"

#include <algorithm>
#include <utility>

#include "shell/screen_pieces.h"

namespace baloot {
namespace {

using enum alignment;

constexpr float kLongestShow = 30;
constexpr float kOpacityPerSecond = 2;
// Where the catalogue has each line.
constexpr std::pair<BusyLine, UiText> kLines[] = {
    {BusyLine::Loading, UiText::Loading},
    {BusyLine::Connecting, UiText::Connecting},
    {BusyLine::PleaseWait, UiText::PleaseWait},
    {BusyLine::NoNetwork, UiText::NoNetwork},
    {BusyLine::TryingToReconnect, UiText::TryingToReconnect},
    {BusyLine::ConnectedToRoom, UiText::ConnectedToRoom},
    {BusyLine::ReconnectingToGame, UiText::ReconnectingToGame},
    {BusyLine::RejoiningGame, UiText::RejoiningGame},
    {BusyLine::GameStartsSoon, UiText::GameStartsSoon},
    {BusyLine::FetchingData, UiText::FetchingData},
    {BusyLine::LoadingData, UiText::LoadingData},
};

}  // namespace

void BusyScreen::SetType(BusyType newType, BusyLine line) {
    // Only a change of type resets the icon, so repeated calls with the same type do not make the
    // animation jump.
    if (newType != type) {
        type = newType;
        const bool loading = type == BusyType::LOADING;
        busyIcon.SetSprite(loading ? Skin().BUSY_LOADING : Skin().BUSY_NONETWORK);
        // Clears what the other animation left behind, a tilted icon from the spinner or a faint
        // one from the pulse.
        busyIcon.SetAngle(0);
        SetOpacity(1);
        ShowLine(loading ? BusyLine::PleaseWait : BusyLine::NoNetwork);
    }
    // Comes after the default line of a new type and so overrides it. Unchanged keeps whatever is
    // showing.
    if (line != BusyLine::Unchanged) ShowLine(line);
}

void BusyScreen::Build() {
    CreateRoot(Skin().PIXEL_SEMI_TRANSPARENT, "BusyScreen");
    // This icon has to match the initial value of `type`: a first SetType with NONETWORK sees no
    // change and leaves the icon alone.
    busyIcon =
        Gui().CreateImage(Skin().BUSY_NONETWORK, "busyIcon", Root(), {.size = {W(15), W(15)}});
    loadingMsg = Gui().CreateText("loadingMsg", Root(), {MiddleCenter, {W(75), W(5)}, {0, -H(10)}},
                                  FontSize(2));
    ShowLine(BusyLine::Loading);
}

void BusyScreen::ShowLine(BusyLine line) {
    const auto* entry = std::ranges::find(kLines, line, &std::pair<BusyLine, UiText>::first);
    // A line without an entry in the table leaves the old text standing.
    if (entry != std::end(kLines)) loadingMsg.SetText(Skin().Text(entry->second));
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
    // The speed turns round at both ends. It starts at 0, but the opacity starts at 1, so the
    // first call already sets it to -2. A fade then takes half a second and a full pulse about
    // one.
    if (alphaValue >= 1) fadingOutSpeed = -kOpacityPerSecond;
    if (alphaValue <= 0) fadingOutSpeed = kOpacityPerSecond;
    SetOpacity(alphaValue + FrameTime() * fadingOutSpeed);
}

void BusyScreen::SetOpacity(float opacity) {
    alphaValue = opacity;
    busyIcon.SetColor(ui::kWhite.WithAlpha(opacity));
}

}  // namespace baloot
