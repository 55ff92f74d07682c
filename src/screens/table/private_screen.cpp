/*
 * Opens a room named after the user's own backend id and follows it until it is full. OnOpened
 * joins, TotalPlayers receives the number of players from the network manager, and OnFrame writes
 * the seconds that are left. `isFull` decides what closing means: while it is false,
 * ScreenOutAnimation cancels the matchmaking.
 */
#include "screens/table/private_screen.h"

#include <algorithm>
#include <cmath>

#include "screens/common/pieces.h"
#include "screens/table/ornaments.h"
#include "services/backend/backend_manager.h"
#include "services/online/network_manager.h"
#include "services/player/player_data.h"
#include "shell/catalogue/skin_manager.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

std::string PlayersInRoom(const SkinManager& skin, int count) {
    if (count == 1) return skin.Text(MessageText::OnePlayerInRoom);
    return skin.Text(MessageText::RoomPlayers, count);
}

}  // namespace

bool PrivateScreen::CanOpen() const {
    // Relies on the first entry of Constants::bets being the smallest stake. A balance of exactly
    // that much is enough.
    return Record().GetBalance() >= Constants::bets.front();
}

void PrivateScreen::Subscribe() {
    Listen(Sibling<NetworkManager>().onPlayerJoinedRoomListener, &PrivateScreen::TotalPlayers);
}

void PrivateScreen::Build() {
    CreateRoot(Skin().Backgrounds[Background::Lobby], "PrivateScreen");
    CreateGameTitle(*this, H(25));
    CreateBackButton(*this);
    infoTxt = Gui().CreateText("infoTxt", Root(), {.size = {W(70), W(6)}}, FontSize(3));
    countdownTxt = Gui().CreateText("countdownTxt", Root(),
                                    {.size = {W(70), W(6)}, .position = {0, -W(10)}}, FontSize(2));
    const ui::Widget inviteGO = CreateStartButton(*this, "INVITE", FontSize(3));
    // Child 0 is the label that CreateStartButton has made; the localized text takes the place of
    // the literal one.
    Localize(inviteGO.Child(0), UiText::Invite);
    OnClick(inviteGO, [this] { Shell().GetFriendsScreen(); });
}

void PrivateScreen::OnOpened() {
    // A room that filled earlier has left this true, and closing the new room would then not
    // cancel it.
    isFull = false;
    infoTxt.SetText("");
    countdownTxt.SetText("");
    const std::string& host = Backend().BackendID;
    Shell().JoinPrivateRoom(host + NetworkManager::kPrivateRoomSuffix);
}

// The room waits while its host is choosing whom to invite.
void PrivateScreen::OnFrame() {
    if (!IsShown()) return;
    RoomCountdown* countdown = Sibling<NetworkManager>().GetCountdown();
    // Without a countdown the text stays as it was, which is empty after opening.
    if (countdown == nullptr) return;
    if (Shell().IsShown(Screens::FRIENDS)) countdown->Hold();
    // Rounded up, so 4.2 seconds read as 5 and 0 appears only when the time is used up. A negative
    // rest counts as 0.
    const int seconds = static_cast<int>(std::ceil(std::max(countdown->TimeLeft(), 0.0F)));
    countdownTxt.SetText(Skin().Text(MessageText::GameStartsIn, seconds));
}

void PrivateScreen::ScreenOutAnimation(bool animation) {
    Shell().CloseSocialScreens();
    if (!isFull) Sibling<NetworkManager>().CancelMatchMaking();
    Screen::ScreenOutAnimation(animation);
}

// The overlay keeps the home screen from being used in the moment before the table opens.
void PrivateScreen::TotalPlayers(int count) {
    if (!IsShown()) return;
    infoTxt.SetText(PlayersInRoom(Skin(), count));
    if (count < kSeatCount) return;
    // Must be set before Close, whose way out would otherwise cancel the match that is about to
    // start.
    isFull = true;
    Close();
    Shell().GetBusyScreen(BusyType::LOADING, BusyLine::GameStartsSoon);
}

}  // namespace baloot
