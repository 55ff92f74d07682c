#include "services/online/network_manager.h"

#include <utility>

#include "core/foundations/settings.h"
#include "engine/runtime/log.h"
#include "services/backend/backend_manager.h"
#include "services/online/player_properties.h"
#include "services/player/player_data.h"
#include "services/player/xpoints.h"
#include "services/shell_link.h"
#include "services/utilities.h"

namespace baloot {

void NetworkManager::ApplyUserIdAndConnect() {
    tokenRefused = false;
    if (IsInMatch() && client.UserId() != client.ConnectedUserId()) GoHome();

    if (IsInMatch()) {
        // A new name waits for the next match: reconnecting now would cost the place in the room.
        if (!IsConnected()) Connect();
    } else if (IsConnected() && Identity() == publishedIdentity) {
        if (!Shell().IsAtTable()) Shell().GetHomeScreen(false, true);
    } else {
        phase = Phase::LoggingIn;
        Connect();
    }
}

void NetworkManager::ResetRoomProperties() {
    // A failed login resets too, and must not cost the seat that the next attempt can take back.
    if (phase == Phase::LoggedOut || phase == Phase::LoggingIn) return;
    LeaveMatch();
    seating = {};
    WriteSavedGame({.PlayerState = PlayerStates::NEWGAME});
    Shell().SetGameMode(GameMode::TUTORIAL);
}

int NetworkManager::GetPlayerID() const {
    const int index = GetPlayerIndex();
    return index < 0 ? -1 : static_cast<int>(client.Room()->roster.players[index].number);
}

int NetworkManager::GetPlayerIndex() const {
    const auto* user = IsInRoom() ? client.Room()->FindPlayer(GetUserId()) : nullptr;
    return user == nullptr ? -1 : static_cast<int>(user - client.Room()->roster.players.data());
}

std::string NetworkManager::GetDisconnectCause() const {
    return firstDropReason ? std::string(Describe(*firstDropReason)) : "";
}

void NetworkManager::OnEnabled() {
    Listen(client.onLobbyEntered, &NetworkManager::OnLobbyEntered);
    Listen(client.onRoomEntered, &NetworkManager::OnRoomEntered);
    Listen(client.onJoinRefused, &NetworkManager::OnJoinRefused);
    Listen(client.onRoomLeft, &NetworkManager::OnRoomLeft);
    Listen(client.onRosterChanged, &NetworkManager::OnRosterChanged);
    Listen(client.onMove, &NetworkManager::StartGameListener);
    Listen(client.onNotice, &NetworkManager::OnNotice);
    Listen(client.onDisconnected, &NetworkManager::OnDisconnected);
    Listen(Shell().onResetRoomPropertiesListener, &NetworkManager::ResetRoomProperties);
    Listen(Utilities::Instance(GetRuntime()).networkConnectionStatusListener,
           &NetworkManager::NetworkConnectionStatus);
}

ShellLink& NetworkManager::Shell() const {
    return Use<ShellLink>();
}

PlayerData& NetworkManager::Record() const {
    return PlayerData::Instance(GetRuntime());
}

void NetworkManager::Connect() {
    if (std::exchange(tokenRefused, false)) {
        // The new token comes back through ApplyUserIdAndConnect.
        BackendManager::Instance(GetRuntime()).GetRealtimeToken();
        return;
    }
    publishedIdentity = Identity();
    protocol::TextMap published = publishedIdentity;
    published[properties::kUserLevel] = XPoints::Instance(GetRuntime()).GetLevel();
    client.SetProperties(std::move(published));
    client.Connect();
}

// The rooms refuse a name that is not a display name, which a name from an older server can be.
protocol::TextMap NetworkManager::Identity() const {
    const std::string& avatarUrl = BackendManager::Instance(GetRuntime()).AvatarUrl;
    std::string name = properties::TableName(client.NickName());
    if (name.empty()) name = properties::TableName(Record().GetUserName());
    return {{properties::kUserId, client.UserId()},
            {properties::kUserName, std::move(name)},
            {properties::kAvatarUrl, avatarUrl.substr(0, protocol::kMaxNameBytes)}};
}

// Only the lobby that ends a login leads anywhere; any other leaves the screens alone.
void NetworkManager::OnLobbyEntered(const std::string& heldRoom) {
    engine::LogInfo("Connected to the lobby");
    if (phase == Phase::Returning) {
        ReturnToRoom(heldRoom);
    } else if (phase == Phase::LoggingIn) {
        RouteAfterLogin(heldRoom);
    } else if (!heldRoom.empty()) {
        client.LeaveRoom();
    }
}

void NetworkManager::RouteAfterLogin(const std::string& heldRoom) {
    phase = Phase::Idle;
    if (Shell().IsAtTable()) return;

    const std::optional<Seating> stored = Seating::Load(Record());
    if (stored && !heldRoom.empty()) {
        seating = *stored;
        phase = Phase::Returning;
        ReturnToRoom(heldRoom);
        return;
    }

    // Somebody who left a game long ago needs no telling that it is over.
    const double away =
        engine::SecondsBetween(Record().GetGameSaveTime(), GetRuntime().GetClock().Now());
    const bool recent =
        std::chrono::duration<double>(away) < std::chrono::milliseconds(Shared<Settings>().roomTtl);
    if (!heldRoom.empty()) client.LeaveRoom();
    if (stored && recent) {
        GiveUpGame();
    } else {
        GoHome();
    }
}

void NetworkManager::OnRoomEntered() {
    if (phase == Phase::Seeking) {
        EnterNewRoom();
    } else if (phase == Phase::Returning) {
        PlayerRejoinedListener();
    }
}

// Whatever belongs to one match ends here, so none of it can reach into the next.
void NetworkManager::LeaveMatch() {
    if (IsInMatch()) client.LeaveRoom();
    if (lostNetwork) Utilities::Instance(GetRuntime()).StopConnectionCheck();
    phase = Phase::Idle;

    stake.Refund();
    Record().ForgetRoom();
    for (int slot = 0; slot < PlayerData::kBotSlots; ++slot) Record().SetBotId(slot, {});

    matchMaking.Stop();
    soughtRoom.clear();
    turn = savedTurn = 0;
    latest.reset();
    gameStateRequestId.clear();
    waitingPlayers = {};
    lostNetwork = false;
    reconnectionAttempts = 0;
}

// The home screen resets nothing when it is showing already, as it is under the private room.
void NetworkManager::GoHome() {
    ResetRoomProperties();
    for (const Screens screen : {Screens::BUSY, Screens::MATCHMAKER, Screens::PRIVATE}) {
        Shell().DismissScreen(screen, true, false);
    }
    Shell().GetHomeScreen(false, false);
}

}  // namespace baloot
