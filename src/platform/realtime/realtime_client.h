#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/runtime/event.h"
#include "platform/net/link.h"
#include "platform/realtime/credentials.h"
#include "platform/realtime/room_view.h"

namespace platform {

enum class DropReason : std::uint8_t { ConnectionLost, TokenRefused, ByClient };

std::string_view Describe(DropReason cause);

// The client of the realtime service. Its events are raised from Poll only, and their handlers may
// use the client. It never reconnects by itself. The transport must outlive it.
class RealtimeClient {
public:
    enum class State : std::uint8_t { Disconnected, Connecting, InLobby, Joining, InRoom };

    explicit RealtimeClient(Transport& transport);

    // With the name of the room in which a place is being held for the player, if any.
    engine::Event<const std::string&> onLobbyEntered;
    // The room has every kept move by now.
    engine::Event<> onRoomEntered;
    engine::Event<> onJoinRefused;
    // The server has ended the room unasked; the client is back in the lobby.
    engine::Event<> onRoomLeft;
    engine::Event<> onRosterChanged;
    engine::Event<const protocol::Move&> onMove;
    engine::Event<const protocol::Notice&> onNotice;
    engine::Event<DropReason> onDisconnected;

    // These three take effect at the next Connect.
    void SetCredentials(Credentials newCredentials) { credentials = std::move(newCredentials); }
    void SetNickName(std::string name) { nickName = std::move(name); }
    void SetProperties(protocol::TextMap values) { properties = std::move(values); }
    const std::string& UserId() const { return credentials.userId; }
    const std::string& NickName() const { return nickName; }
    // Who the present or last connection was made for.
    const std::string& ConnectedUserId() const { return connectedUserId; }

    // Replaces the present connection. Ends in onLobbyEntered or onDisconnected.
    void Connect();
    // Drops the connection as a fault would: a place in a started room is held.
    void Disconnect();

    // Both need the lobby and end in onRoomEntered, onJoinRefused or onDisconnected. Without a
    // name, any room that match-making offers will do; a room that is not found is created.
    void JoinRoom(std::string name, const protocol::RoomTerms& options);
    void RejoinRoom(std::string name);
    // Gives up the place for good, also one that is asked for or held. Back in the lobby at once.
    void LeaveRoom();

    // These do nothing outside a room. Only an accepted move is answered, by onMove.
    void CloseRoom();
    void OfferMove(const protocol::OfferMove& offer);
    void PostNotice(Turn turn, std::string payload);
    void ReportSilence(std::string playerId);

    // Call once a frame, with the time since the previous call.
    void Poll(double elapsedSeconds);
    // Seconds from the last Poll until one has something to do without news from the server.
    double SecondsUntilDue() const { return disconnectUnreported ? 0 : link.SecondsUntilDue(); }

    State GetState() const { return state; }
    bool IsConnected() const { return state >= State::InLobby; }
    bool IsMaster() const {
        return state == State::InRoom && room.roster.master == connectedUserId;
    }
    // Null outside a room.
    const RoomView* Room() const { return state == State::InRoom ? &room : nullptr; }
    // The server's running time in seconds, late by the delay of the line.
    double ServerTime() const { return serverTime; }

private:
    void Receive(std::string_view message);
    void Handle(const protocol::LobbyEntered& message);
    void Handle(protocol::EntryRefused message);
    void Handle(protocol::RoomLeft message);
    void Handle(protocol::RoomEntered message);
    void Handle(protocol::JoinRefused message);
    void Handle(protocol::Roster message);
    void Handle(const protocol::Move& message);
    void Handle(const protocol::Notice& message);
    void AskForRoom(std::string request);
    void SendToRoom(std::string message);
    void Lose(DropReason cause);

    Link link;
    Credentials credentials;
    std::string connectedUserId;
    std::string nickName;
    protocol::TextMap properties;
    State state = State::Disconnected;
    RoomView room;
    // Until a leave is confirmed, what arrives belongs to the room that was left.
    int unconfirmedLeaves = 0;
    bool disconnectUnreported = false;
    double serverTime = 0;
};

}  // namespace platform
