#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "protocol/realtime.h"
#include "server/rooms/room.h"
#include "server/service.h"

namespace server {

// The realtime service. A player has at most one connection and one place in a room. A message
// that is malformed or breaks a limit ends its connection. The host must outlive the service.
class RoomService final : public Service {
public:
    explicit RoomService(ServiceHost& host) : host(host) {}

    void OnMessage(ConnectionId connection, std::string_view message) override;
    void OnClose(ConnectionId connection) override;
    void OnTick() override;

    // The members of the player's room, the player included; none outside a room.
    std::vector<std::string> RoomMates(const std::string& playerId) const;

private:
    using RoomId = std::uint64_t;

    struct Visitor {
        ConnectionId connection = 0;
        std::string playerId;
        protocol::TextMap properties;
        bool inRoom = false;  // False also while a place is only being held.
    };

    void Admit(ConnectionId connection, protocol::EnterLobby request);
    void Handle(Visitor& visitor, const protocol::JoinRoom& request);
    void Handle(Visitor& visitor, const protocol::RejoinRoom& request);
    void Handle(Visitor& visitor, protocol::LeaveRoom request);
    void Handle(Visitor& visitor, protocol::CloseRoom request);
    void Handle(Visitor& visitor, protocol::OfferMove request);
    void Handle(Visitor& visitor, protocol::PostNotice request);
    void Handle(Visitor& visitor, const protocol::ReportSilence& request);

    Room* RoomOf(const std::string& playerId);
    RoomId FindOrCreateRoom(const protocol::JoinRoom& request);
    void GiveUpPlace(const std::string& playerId);
    void UpdateListing(RoomId id);

    ServiceHost& host;
    std::unordered_map<ConnectionId, Visitor> visitors;
    std::map<std::string, ConnectionId> connectionOf;
    std::unordered_map<std::string, RoomId> placeOf;
    std::unordered_map<RoomId, Room> rooms;
    // Rooms in which a place has been held. Nobody can expire in the others.
    std::set<RoomId> roomsWithDrops;
    // Rooms with a free place, under each name that finds them; the empty name finds visible ones.
    std::set<std::pair<std::string, RoomId>> listing;
    RoomId lastRoom = 0;
    std::chrono::milliseconds nextSweep{};
};

}  // namespace server
