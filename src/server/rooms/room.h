#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/realtime.h"
#include "server/rooms/move_log.h"
#include "server/service.h"

namespace server {

// One room: its members, its master and its moves. It tells its members of every change. The host
// must outlive it. Operations that name an acting player expect a member.
class Room {
public:
    Room(ServiceHost& host, std::string name, protocol::RoomTerms options);

    const std::string& Name() const { return name; }
    bool IsVisible() const { return options.visible; }
    bool HasFreePlace() const { return open && members.size() < options.maxPlayers; }
    bool IsEmpty() const { return members.empty(); }
    // Once the first move is in, the places of dropped members are held for them.
    bool HasStarted() const { return started; }
    std::vector<std::string> PlayerIds() const;
    // The players whose time to come back has run out.
    std::vector<std::string> ExpiredPlayers() const;

    // Adds the player, or gives a member its held place back.
    void Enter(ConnectionId connection, const std::string& playerId, protocol::TextMap properties);
    void HoldPlace(std::string_view playerId);
    void Remove(std::string_view playerId);

    void Close(std::string_view playerId);
    void Offer(const std::string& playerId, protocol::OfferMove offer);
    void Post(const std::string& playerId, protocol::PostNotice notice);
    // Disconnects the accused if nobody else has moved for protocol::kRoomPatience.
    void ReportSilence(std::string_view accused);

private:
    using Time = std::chrono::milliseconds;

    struct Member {
        protocol::RoomPlayer player;
        ConnectionId connection = 0;
        std::uint64_t arrival = 0;  // Orders the present connections by age.
        protocol::Turn keepFrom = 0;
        Time droppedAt{};
        Time movedAt{};
    };

    Member* Find(std::string_view playerId);
    std::string_view Master() const;
    bool MayMove(std::string_view playerId, std::string_view seat);
    void ForgetStoredMoves();
    protocol::Roster MakeRoster() const;
    void Broadcast(std::string_view message, ConnectionId except = 0);

    ServiceHost& host;
    std::string name;
    protocol::RoomTerms options;
    std::vector<Member> members;
    MoveLog log;
    std::uint32_t lastNumber = 0;
    std::uint64_t lastArrival = 0;
    Time lastDrop{};
    Time patientSince{};
    bool open = true;
    bool started = false;
};

}  // namespace server
