#include "platform/realtime/realtime_client.h"

#include <utility>

#include "protocol/codec.h"

namespace platform {

using protocol::Encode;

std::string_view Describe(DropReason cause) {
    switch (cause) {
        case DropReason::ConnectionLost:
            return "connection lost";
        case DropReason::TokenRefused:
            return "token refused";
        case DropReason::ByClient:
            return "disconnected by the client";
    }
    return "unknown cause";
}

RealtimeClient::RealtimeClient(Transport& transport)
    : link(transport, protocol::kRealtimePath,
           {.message = [this](std::string_view message) { Receive(message); },
            .closed = [this](std::string_view) { Lose(DropReason::ConnectionLost); }}) {}

void RealtimeClient::Connect() {
    state = State::Connecting;
    connectedUserId = credentials.userId;
    unconfirmedLeaves = 0;
    disconnectUnreported = false;
    link.Connect();
    link.Send(Encode(protocol::EnterLobby{credentials.userId, credentials.token, properties}));
}

void RealtimeClient::Disconnect() {
    if (state == State::Disconnected) return;
    link.Close();
    state = State::Disconnected;
    disconnectUnreported = true;
}

void RealtimeClient::JoinRoom(std::string name, const protocol::RoomTerms& options) {
    AskForRoom(Encode(protocol::JoinRoom{std::move(name), options}));
}

void RealtimeClient::RejoinRoom(std::string name) {
    AskForRoom(Encode(protocol::RejoinRoom{std::move(name)}));
}

void RealtimeClient::LeaveRoom() {
    if (!IsConnected()) return;
    state = State::InLobby;
    room = {};
    ++unconfirmedLeaves;
    link.Send(Encode(protocol::LeaveRoom{}));
}

void RealtimeClient::CloseRoom() {
    SendToRoom(Encode(protocol::CloseRoom{}));
}

void RealtimeClient::OfferMove(const protocol::OfferMove& offer) {
    SendToRoom(Encode(offer));
    room.ForgetMovesBefore(offer.keepFrom);
}

void RealtimeClient::PostNotice(Turn turn, std::string payload) {
    SendToRoom(Encode(protocol::PostNotice{turn, std::move(payload)}));
}

void RealtimeClient::ReportSilence(std::string playerId) {
    SendToRoom(Encode(protocol::ReportSilence{std::move(playerId)}));
}

void RealtimeClient::Poll(double elapsedSeconds) {
    serverTime += elapsedSeconds;
    link.Poll(elapsedSeconds);
    if (std::exchange(disconnectUnreported, false)) onDisconnected.Raise(DropReason::ByClient);
}

void RealtimeClient::Receive(std::string_view message) {
    using namespace protocol;
    if (unconfirmedLeaves > 0 && TypeOf<RealtimeType>(message) != RealtimeType::RoomLeft) return;
    const bool understood =
        Dispatch<Move, Notice, Roster, LobbyEntered, EntryRefused, RoomEntered, JoinRefused,
                 RoomLeft>(message, [this](auto decoded) { Handle(std::move(decoded)); });
    if (!understood) Lose(DropReason::ConnectionLost);
}

void RealtimeClient::Handle(const protocol::LobbyEntered& message) {
    state = State::InLobby;
    serverTime = std::chrono::duration<double>(std::chrono::milliseconds(message.time)).count();
    onLobbyEntered.Raise(message.heldRoom);
}

void RealtimeClient::Handle(protocol::EntryRefused /*message*/) {
    Lose(DropReason::TokenRefused);
}

// An unasked one can cross a leave, whose answer then comes while the client is in the lobby or
// on its way into another room. Only in a room does it mean that the room has ended.
void RealtimeClient::Handle(protocol::RoomLeft /*message*/) {
    if (unconfirmedLeaves > 0) {
        --unconfirmedLeaves;
    } else if (state == State::InRoom) {
        state = State::InLobby;
        room = {};
        onRoomLeft.Raise();
    }
}

void RealtimeClient::Handle(protocol::RoomEntered message) {
    state = State::InRoom;
    room.name = std::move(message.name);
    room.maxPlayers = static_cast<int>(message.maxPlayers);
    room.firstTurn = message.firstTurn;
    room.roster = std::move(message.roster);
    onRoomEntered.Raise();
}

void RealtimeClient::Handle(protocol::JoinRefused /*message*/) {
    state = State::InLobby;
    onJoinRefused.Raise();
}

void RealtimeClient::Handle(protocol::Roster message) {
    if (state != State::InRoom) return;
    room.roster = std::move(message);
    onRosterChanged.Raise();
}

void RealtimeClient::Handle(const protocol::Move& message) {
    room.moves.try_emplace({message.turn, message.seat}, message);
    if (state == State::InRoom) onMove.Raise(message);
}

void RealtimeClient::Handle(const protocol::Notice& message) {
    if (state == State::InRoom) onNotice.Raise(message);
}

void RealtimeClient::AskForRoom(std::string request) {
    if (state != State::InLobby) return;
    state = State::Joining;
    room = {};
    link.Send(std::move(request));
}

void RealtimeClient::SendToRoom(std::string message) {
    if (state == State::InRoom) link.Send(std::move(message));
}

void RealtimeClient::Lose(DropReason cause) {
    link.Close();
    state = State::Disconnected;
    onDisconnected.Raise(cause);
}

}  // namespace platform
