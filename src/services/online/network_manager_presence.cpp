/*
 * Handles lost connections and the end of a match. A drop during play turns the phase from Playing
 * to Returning and starts a connection check; once NetworkConnectionStatus hears that the network
 * is up, it connects again. ReturnToRoom then rejoins the held room if it matches the stored game,
 * and PlayerRejoinedListener restores Playing and clears what the break left behind. When a way
 * back is closed, GiveUpGame goes home and reports the game as lost.
 */
#include <utility>

#include "engine/runtime/log.h"
#include "services/online/network_manager.h"
#include "services/player/player_data.h"
#include "services/shell_link.h"
#include "services/utilities.h"

namespace baloot {
namespace {

constexpr int kMaxReconnectionAttempts = 5;

}  // namespace

void NetworkManager::Disconnect(bool ignoreMaster) {
    if (phase != Phase::Playing || !IsConnected() || (IsMasterClient() && !ignoreMaster)) return;
    ++reconnectionAttempts;
    client.Disconnect();
}

// Booking the game and forgetting it are stored together, so a restart finds nothing to pay again.
void NetworkManager::SettleGame(bool won) {
    if (phase != Phase::Playing && phase != Phase::Returning) return;
    stake.Settle(won);
    LeaveMatch();
    onGameSettledListener.Raise(won);
}

void NetworkManager::GiveUpGame() {
    GoHome();
    Shell().GetMessageScreen({}, MessageText::GameLost, false);
}

const platform::RoomPlayer* NetworkManager::GetPlayer(PlayerPosition seat) const {
    return IsInRoom() ? client.Room()->FindPlayer(seating.chairs[seat]) : nullptr;
}

bool NetworkManager::IsPlayerActive(PlayerPosition seat) const {
    const platform::RoomPlayer* player = GetPlayer(seat);
    // A seat with nobody in the room behind it counts as inactive, so DoesNeedHelp lets the master
    // move for it.
    return player != nullptr && player->IsActive();
}

bool NetworkManager::IsPlayerConnected(PlayerPosition seat) const {
    const platform::RoomPlayer* player = GetPlayer(seat);
    return player != nullptr && player->connected;
}

void NetworkManager::OnDisconnected(platform::DropReason cause) {
    engine::LogInfo("Disconnected: {}", Describe(cause));
    // The first reason survives later drops, while tokenRefused below follows the latest one.
    if (!firstDropReason) firstDropReason = cause;
    tokenRefused = cause == platform::DropReason::TokenRefused;

    // Training needs no connection.
    if (phase == Phase::LoggingIn && Shell().IsAtTable()) phase = Phase::Idle;

    switch (phase) {
        case Phase::LoggedOut:
        case Phase::Idle:
        // SeekRoom calls Connect itself at the start of an attempt, so a search needs no
        // connection check.
        case Phase::Seeking:
            return;
        case Phase::Waiting:
            return TimeOut();
        case Phase::Playing:
            // Must be set before the check starts, as NetworkConnectionStatus reconnects only in
            // LoggingIn and Returning.
            phase = Phase::Returning;
            lostNetwork = true;
            Shell().SetUpdateUI(false);
            break;
        case Phase::LoggingIn:
        case Phase::Returning:
            break;
    }
    Shell().GetBusyScreen(BusyType::LOADING, BusyLine::TryingToReconnect);
    Utilities::Instance(GetRuntime()).StartConnectionCheck();
}

void NetworkManager::NetworkConnectionStatus(bool state) {
    // While a connection is being made the client is not Disconnected, so a repeated report cannot
    // start a second one.
    if (client.GetState() != State::Disconnected || phase == Phase::Idle) return;
    if (!state) return Shell().GetBusyScreen(BusyType::NONETWORK, BusyLine::NoNetwork);
    if (phase != Phase::LoggingIn && phase != Phase::Returning) return;

    if (reconnectionAttempts >= kMaxReconnectionAttempts) return GiveUpGame();
    Shell().GetBusyScreen(BusyType::LOADING, BusyLine::PleaseWait);
    Connect();
}

void NetworkManager::OnRosterChanged() {
    // After closing, MatchMakinTimeOut raises a full table, which a late count must not replace.
    if (phase == Phase::Waiting && client.Room()->roster.open) {
        onPlayerJoinedRoomListener.Raise(GetRoomPlayerCount());
    }
    for (const PlayerPosition seat : kSeats) {
        // Forgets the request and the answer delay of whoever left, so a returning player starts
        // afresh.
        if (!IsPlayerConnected(seat)) waitingPlayers[seat] = {};
    }
}

void NetworkManager::ReturnToRoom(const std::string& heldRoom) {
    if (heldRoom != Record().GetRoomId() || seating.chairs[PlayerPosition::SOUTH] != GetUserId()) {
        return GiveUpGame();
    }
    client.RejoinRoom(heldRoom);
}

void NetworkManager::PlayerRejoinedListener() {
    phase = Phase::Playing;
    reconnectionAttempts = 0;
    // Without a snapshot SendGameState answers nobody until SaveGameState stores a new one.
    // Clearing the request id makes TakeAnswer refuse answers to requests from before the break.
    latest.reset();
    gameStateRequestId.clear();
    waitingPlayers = {};
    Utilities::Instance(GetRuntime()).StopConnectionCheck();
    Shell().GetBusyScreen(BusyType::LOADING, BusyLine::ConnectedToRoom);

    onChatChannelListener.Raise(seating.chatChannel);
    if (std::exchange(lostNetwork, false)) {
        onPlayerReconnectedListener.Raise();
    } else {
        onPlayerRejoinedListener.Raise();
    }
}

}  // namespace baloot
