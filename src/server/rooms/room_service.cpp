#include "server/rooms/room_service.h"

#include <algorithm>

#include "protocol/codec.h"

namespace server {
namespace {

using protocol::Encode;
using protocol::kMaxNameBytes;

constexpr std::chrono::seconds kSweepInterval{1};

bool IsValid(const protocol::EnterLobby& request) {
    return request.properties.size() <= protocol::kMaxProperties &&
           std::ranges::all_of(request.properties, [&](const auto& property) {
               const auto& [key, value] = property;
               return key.size() <= kMaxNameBytes && value.size() <= kMaxNameBytes &&
                      (key != protocol::kUserIdProperty || value == request.username);
           });
}

bool IsValid(const protocol::JoinRoom& request) {
    const protocol::RoomTerms& options = request.options;
    return request.name.size() <= kMaxNameBytes && options.maxPlayers >= 1 &&
           options.maxPlayers <= protocol::kMaxRoomPlayers &&
           std::max(options.playerTtl, options.roomTtl) <= protocol::kMaxTimeToLive.count();
}

}  // namespace

void RoomService::OnMessage(ConnectionId connection, std::string_view message) {
    using namespace protocol;
    const auto visitor = visitors.find(connection);
    const bool understood =
        visitor == visitors.end()
            ? Dispatch<EnterLobby>(message,
                                   [&](auto request) { Admit(connection, std::move(request)); })
            : Dispatch<OfferMove, PostNotice, JoinRoom, RejoinRoom, LeaveRoom, CloseRoom,
                       ReportSilence>(
                  message, [&](auto request) { Handle(visitor->second, std::move(request)); });
    if (!understood) host.Close(connection);
}

void RoomService::OnClose(ConnectionId connection) {
    const auto node = visitors.extract(connection);
    if (node.empty()) return;
    const Visitor& visitor = node.mapped();
    connectionOf.erase(visitor.playerId);
    if (!visitor.inRoom) return;

    if (Room& room = *RoomOf(visitor.playerId); room.HasStarted()) {
        room.HoldPlace(visitor.playerId);
        roomsWithDrops.insert(placeOf.at(visitor.playerId));
    } else {
        GiveUpPlace(visitor.playerId);
    }
}

void RoomService::OnTick() {
    if (host.Now() < nextSweep) return;
    nextSweep = host.Now() + kSweepInterval;

    std::vector<std::string> expired;
    for (const RoomId id : roomsWithDrops) {
        std::ranges::move(rooms.at(id).ExpiredPlayers(), std::back_inserter(expired));
    }
    for (const std::string& playerId : expired) GiveUpPlace(playerId);
}

std::vector<std::string> RoomService::RoomMates(const std::string& playerId) const {
    const auto place = placeOf.find(playerId);
    if (place == placeOf.end()) return {};
    return rooms.at(place->second).PlayerIds();
}

void RoomService::Admit(ConnectionId connection, protocol::EnterLobby request) {
    if (!IsValid(request)) return host.Close(connection);
    if (!host.VerifyRealtimeToken(request.username, request.token)) {
        host.Send(connection, Encode(protocol::EntryRefused{}));
        return host.Close(connection);
    }

    // A replaced connection counts as having dropped, which also passes on the master's role.
    if (const auto found = connectionOf.find(request.username); found != connectionOf.end()) {
        const ConnectionId replaced = found->second;
        host.Close(replaced);
        OnClose(replaced);
    }

    host.SignedIn(connection);
    const Room* held = RoomOf(request.username);
    host.Send(connection,
              Encode(protocol::LobbyEntered{host.Now().count(), held ? held->Name() : ""}));
    connectionOf[request.username] = connection;
    visitors[connection] = {connection, std::move(request.username), std::move(request.properties)};
}

void RoomService::Handle(Visitor& visitor, const protocol::JoinRoom& request) {
    if (!IsValid(request)) return host.Close(visitor.connection);
    GiveUpPlace(visitor.playerId);

    const RoomId id = FindOrCreateRoom(request);
    placeOf[visitor.playerId] = id;
    visitor.inRoom = true;
    rooms.at(id).Enter(visitor.connection, visitor.playerId, visitor.properties);
    UpdateListing(id);
}

void RoomService::Handle(Visitor& visitor, const protocol::RejoinRoom& request) {
    Room* room = RoomOf(visitor.playerId);
    if (visitor.inRoom || room == nullptr || room->Name() != request.name) {
        return host.Send(visitor.connection, Encode(protocol::JoinRefused{}));
    }
    visitor.inRoom = true;
    room->Enter(visitor.connection, visitor.playerId, visitor.properties);
}

void RoomService::Handle(Visitor& visitor, protocol::LeaveRoom /*request*/) {
    GiveUpPlace(visitor.playerId);
    visitor.inRoom = false;
    host.Send(visitor.connection, Encode(protocol::RoomLeft{}));
}

void RoomService::Handle(Visitor& visitor, protocol::CloseRoom /*request*/) {
    if (!visitor.inRoom) return;
    RoomOf(visitor.playerId)->Close(visitor.playerId);
    UpdateListing(placeOf.at(visitor.playerId));
}

void RoomService::Handle(Visitor& visitor, protocol::OfferMove request) {
    if (request.seat.size() > kMaxNameBytes ||
        request.payload.size() > protocol::kMaxPayloadBytes) {
        return host.Close(visitor.connection);
    }
    if (visitor.inRoom) RoomOf(visitor.playerId)->Offer(visitor.playerId, std::move(request));
}

void RoomService::Handle(Visitor& visitor, protocol::PostNotice request) {
    if (request.payload.size() > protocol::kMaxPayloadBytes) return host.Close(visitor.connection);
    if (visitor.inRoom) RoomOf(visitor.playerId)->Post(visitor.playerId, std::move(request));
}

void RoomService::Handle(Visitor& visitor, const protocol::ReportSilence& request) {
    if (visitor.inRoom) RoomOf(visitor.playerId)->ReportSilence(request.playerId);
}

Room* RoomService::RoomOf(const std::string& playerId) {
    const auto place = placeOf.find(playerId);
    return place == placeOf.end() ? nullptr : &rooms.at(place->second);
}

// Finding and creating are one step, so that players who ask at the same moment still meet.
RoomService::RoomId RoomService::FindOrCreateRoom(const protocol::JoinRoom& request) {
    const auto oldest = listing.lower_bound({request.name, 0});
    if (oldest != listing.end() && oldest->first == request.name) return oldest->second;

    const RoomId id = ++lastRoom;
    const std::string name = request.name.empty() ? "room-" + std::to_string(id) : request.name;
    rooms.try_emplace(id, host, name, request.options);
    return id;
}

void RoomService::GiveUpPlace(const std::string& playerId) {
    const auto place = placeOf.extract(playerId);
    if (place.empty()) return;
    const RoomId id = place.mapped();
    Room& room = rooms.at(id);
    room.Remove(playerId);
    UpdateListing(id);
    if (!room.IsEmpty()) return;
    rooms.erase(id);
    roomsWithDrops.erase(id);
}

void RoomService::UpdateListing(RoomId id) {
    const Room& room = rooms.at(id);
    if (room.HasFreePlace() && !room.IsEmpty()) {
        listing.emplace(room.Name(), id);
        if (room.IsVisible()) listing.emplace("", id);
    } else {
        listing.erase({room.Name(), id});
        listing.erase({"", id});
    }
}

}  // namespace server
