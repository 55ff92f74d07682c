#include "screens/table/private_screen.h"

#include <fmt/core.h>

#include "screens/table/ornaments.h"
#include "services/backend/backend_manager.h"
#include "services/online/network_manager.h"
#include "services/player/player_data.h"
#include "shell/catalogue/skin_manager.h"
#include "shell/ui_manager.h"
#include "shell/widgets/gui_base_class.h"

namespace baloot {

bool PrivateScreen::CanOpen() const {
    return Record().GetBalance() >= Constants::bets.front();
}

void PrivateScreen::Subscribe() {
    Listen(Sibling<NetworkManager>().onPlayerJoinedRoomListener, &PrivateScreen::TotalPlayers);
}

void PrivateScreen::Build() {
    CreateRoot(Skin().Backgrounds[Background::Lobby], "PrivateScreen");
    AddGameTitle(*this);
    OnClick(AddBackButton(*this), [this] { Close(); });
    infoTxt = Gui().CreateText("infoTxt", Root(), {.size = {W(70), W(6)}}, FontSize(2));
    OnClick(AddStartButton(*this, "INVITE", FontSize(1)), [this] { Shell().GetFriendsScreen(); });
}

void PrivateScreen::OnOpened() {
    isFull = false;
    infoTxt.SetText("");
    Shell().JoinPrivateRoom(BackendManager::Instance(GetRuntime()).BackendID + "_PRIVATE");
}

void PrivateScreen::ScreenOutAnimation(bool animation) {
    if (!isFull) Sibling<NetworkManager>().CancelMatchMaking();
    Screen::ScreenOutAnimation(animation);
}

// The overlay keeps the home screen from being used in the moment before the table opens.
void PrivateScreen::TotalPlayers(int count) {
    if (!IsShown()) return;
    infoTxt.SetText(fmt::format("{} players in the room!", count));
    if (count < kSeatCount) return;
    isFull = true;
    Shell().RemoveScreen(Screens::FRIENDS, false);
    Close();
    Shell().GetBusyScreen(BusyType::LOADING, "Game will start in a moment...");
}

}  // namespace baloot
