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
// and the memory must outlive it. Operations that name an acting player expect a member.
class Room {
public:
    using Time = std::chrono::milliseconds;

    Room(ServiceHost& host, std::string name, protocol::RoomTerms terms, MoveMemory& memory,
         MoveLimits limits);

    const std::string& Name() const { return name; }
    const protocol::RoomTerms& Terms() const { return terms; }
    bool IsOpen() const { return open; }
    bool HasFreePlace() const { return open && members.size() < terms.maxPlayers; }
    bool IsEmpty() const { return members.empty(); }
    // Once the first move is in, the places of dropped members are held for them.
    bool HasStarted() const { return started; }
    // The member connected longest; empty when nobody is connected.
    std::string_view Master() const;
    // When the wait for more players ends. It began as the first member arrived, and only a fuller
    // room brings its end nearer: no coming or going puts it off.
    Time CountdownEnd() const { return countdownEnd; }
    // When the member's own wait ends, as its app counts it: from its arrival, brought nearer by
    // each newcomer to what the fuller room would wait from then on.
    Time CountdownEndOf(std::string_view playerId) const;
    std::vector<std::string> PlayerIds() const;
    // The players whose time to come back has run out.
    std::vector<std::string> ExpiredPlayers() const;

    // Adds the player, or gives a member its held place back.
    void Enter(ConnectionId connection, const std::string& playerId, protocol::TextMap properties);
    void HoldPlace(std::string_view playerId);
    void Remove(std::string_view playerId);

    void Close(std::string_view playerId);
    void Offer(const std::string& playerId, protocol::OfferMove offer);
    // Sends the notice to the other connected members.
    void Post(std::string_view playerId, std::string_view notice);
    // Disconnects the accused if nobody else has moved for protocol::kRoomPatience.
    void ReportSilence(std::string_view accused);

private:
    struct Member {
        protocol::RoomPlayer player;
        ConnectionId connection = 0;
        std::uint64_t arrival = 0;  // Orders the present connections by age.
        protocol::Turn keepFrom = 0;
        Time droppedAt{};
        Time movedAt{};
        Time countdownEnd{};
    };

    Member* Find(std::string_view playerId);
    const Member* Find(std::string_view playerId) const;
    bool MayMove(std::string_view playerId, std::string_view seat);
    void ForgetStoredMoves();
    protocol::Roster MakeRoster() const;
    void BroadcastRoster(ConnectionId except = 0);
    void Broadcast(std::string_view message, ConnectionId except = 0);

    ServiceHost& host;
    std::string name;
    protocol::RoomTerms terms;
    std::vector<Member> members;
    MoveLog log;
    std::uint32_t lastNumber = 0;
    std::uint64_t lastArrival = 0;
    Time lastDrop{};
    Time created{};
    Time countdownEnd{};
    Time patientSince{};
    bool open = true;
    bool started = false;
};

}  // namespace server
