#include "server/rooms/room_service.h"

#include <algorithm>

#include "protocol/codec.h"
#include "protocol/envelope.h"
#include "protocol/text_rules.h"
#include "server/ledger/source_address.h"
#include "server/rooms/room_names.h"

namespace server {
namespace {

using protocol::Encode;
using protocol::kMaxNameBytes;

constexpr std::chrono::seconds kSweepInterval{1};
// Match-making seats strangers only at a table of the game: four seats, open to be found.
constexpr std::uint32_t kMatchMakingSeats = 4;

bool IsLevel(std::string_view text) {
    constexpr std::size_t kMostDigits = 2;
    if (text.empty() || text.size() > kMostDigits) return false;
    int level = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') return false;
        level = level * 10 + (digit - '0');
    }
    return level <= protocol::kHighestLevel;
}

bool IsValidProperty(const protocol::EnterLobby& request, std::string_view key,
                     std::string_view value) {
    using namespace protocol;
    if (key.size() > kMaxNameBytes || value.size() > kMaxNameBytes) return false;
    if (key == kUserIdProperty) return value == request.username;
    if (key == kUserNameProperty) return IsDisplayName(value);
    if (key == kUserLevelProperty) return IsLevel(value);
    if (key == kAvatarUrlProperty) return value.empty() || IsAvatarUrl(value);
    return IsPlainText(key, kMaxNameBytes) && IsPlainText(value, kMaxNameBytes);
}

bool IsValid(const protocol::EnterLobby& request) {
    return request.properties.size() <= protocol::kMaxProperties &&
           std::ranges::all_of(request.properties, [&](const auto& property) {
               return IsValidProperty(request, property.first, property.second);
           });
}

bool IsValid(const protocol::JoinRoom& request) {
    const protocol::RoomTerms& options = request.options;
    return request.name.size() <= kMaxNameBytes && options.maxPlayers >= 1 &&
           options.maxPlayers <= protocol::kMaxRoomPlayers &&
           std::max(options.playerTtl, options.roomTtl) <= protocol::kMaxTimeToLive.count();
}

}  // namespace

RoomService::RoomService(ServiceHost& host, const Invitations& invitations, const Config& config)
    : host(host), invitations(invitations), config(config), memory(config.totalMoveBytes) {}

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

    const RoomId id = PlaceOf(visitor.playerId);
    if (Room& room = rooms.at(id); room.HasStarted()) {
        room.HoldPlace(visitor.playerId);
        roomsWithDrops.insert(id);
        Refresh(id);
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
    HandOverUnopenedMatches();
}

// Only held places, unopened matches and bars run out.
std::optional<std::chrono::milliseconds> RoomService::NextTick() const {
    if (roomsWithDrops.empty() && unopenedMatches.empty() && barredUntil.Empty() &&
        barredNetworksUntil.Empty() && distrustedUntil.Empty()) {
        return std::nullopt;
    }
    return nextSweep;
}

std::vector<std::string> RoomService::RoomMates(const std::string& playerId) const {
    const auto place = placeOf.find(playerId);
    if (place == placeOf.end()) return {};
    return rooms.at(place->second).PlayerIds();
}

void RoomService::Admit(ConnectionId connection, protocol::EnterLobby request) {
    if (!IsValid(request)) return host.Close(connection);
    std::string playerId = request.username;
    std::string token = request.token;
    host.VerifyRealtimeToken(connection, std::move(playerId), std::move(token),
                             [this, connection, request = std::move(request)](bool valid) {
                                 if (valid) return Enter(connection, request);
                                 host.Send(connection, Encode(protocol::EntryRefused{}));
                                 host.Close(connection);
                             });
}

void RoomService::Enter(ConnectionId connection, protocol::EnterLobby request) {
    // A replaced connection counts as having dropped, which also passes on the master's role.
    if (const auto found = connectionOf.find(request.username); found != connectionOf.end()) {
        const ConnectionId replaced = found->second;
        host.Close(replaced);
        OnClose(replaced);
    }

    host.SignedIn(connection, request.username);
    const Room* held = RoomOf(request.username);
    host.Send(connection,
              Encode(protocol::LobbyEntered{host.Now().count(), held ? held->Name() : ""}));
    connectionOf[request.username] = connection;
    visitors[connection] = {connection, std::move(request.username), std::move(request.properties)};
}

void RoomService::Handle(Visitor& visitor, const protocol::JoinRoom& request) {
    if (!IsValid(request)) return host.Close(visitor.connection);
    GiveUpPlace(visitor.playerId);
    visitor.inRoom = false;

    const RoomId id = FindOrCreateRoom(visitor, request);
    if (id == 0) return host.Send(visitor.connection, Encode(protocol::JoinRefused{}));
    placeOf[visitor.playerId] = id;
    visitor.inRoom = true;
    rooms.at(id).Enter(visitor.connection, visitor.playerId, visitor.properties);
    Refresh(id);
}

void RoomService::Handle(Visitor& visitor, const protocol::RejoinRoom& request) {
    Room* room = RoomOf(visitor.playerId);
    if (visitor.inRoom || room == nullptr || room->Name() != request.name) {
        return host.Send(visitor.connection, Encode(protocol::JoinRefused{}));
    }
    visitor.inRoom = true;
    room->Enter(visitor.connection, visitor.playerId, visitor.properties);
    Refresh(PlaceOf(visitor.playerId));
}

void RoomService::Handle(Visitor& visitor, protocol::LeaveRoom /*request*/) {
    GiveUpPlace(visitor.playerId);
    visitor.inRoom = false;
    host.Send(visitor.connection, Encode(protocol::RoomLeft{}));
}

void RoomService::Handle(Visitor& visitor, protocol::CloseRoom /*request*/) {
    if (!visitor.inRoom) return;
    RoomOf(visitor.playerId)->Close(visitor.playerId);
    Refresh(PlaceOf(visitor.playerId));
}

void RoomService::Handle(Visitor& visitor, protocol::OfferMove request) {
    if (request.seat.size() > kMaxNameBytes ||
        request.payload.size() > protocol::kMaxPayloadBytes) {
        return host.Close(visitor.connection);
    }
    if (!visitor.inRoom) return;
    const RoomId id = PlaceOf(visitor.playerId);
    Room& room = rooms.at(id);
    const bool started = room.HasStarted();
    room.Offer(visitor.playerId, std::move(request));
    if (room.HasStarted() != started) Refresh(id);
}

// What a member may send to the others is limited, so that only its own slowness can push a member
// over what may wait for it.
void RoomService::Handle(Visitor& visitor, protocol::PostNotice request) {
    if (request.payload.size() > protocol::kMaxPayloadBytes) return host.Close(visitor.connection);
    if (!visitor.inRoom) return;

    const std::string notice =
        Encode(protocol::Notice{request.turn, visitor.playerId, std::move(request.payload)});
    const Time now = host.Now();
    const Time elapsed = now - std::exchange(visitor.lastNotice, now);
    if (!visitor.notices.Admit(config.noticeRate, elapsed, static_cast<double>(notice.size()))) {
        return host.Close(visitor.connection);
    }
    RoomOf(visitor.playerId)->Post(visitor.playerId, notice);
}

void RoomService::Handle(Visitor& visitor, const protocol::ReportSilence& request) {
    if (visitor.inRoom) RoomOf(visitor.playerId)->ReportSilence(request.playerId);
}

Room* RoomService::RoomOf(const std::string& playerId) {
    const auto place = placeOf.find(playerId);
    return place == placeOf.end() ? nullptr : &rooms.at(place->second);
}

// Finding and creating are one step, so that players who ask at the same moment still meet.
RoomService::RoomId RoomService::FindOrCreateRoom(const Visitor& visitor,
                                                  const protocol::JoinRoom& request) {
    const std::string& playerId = visitor.playerId;
    if (request.name.empty()) {
        if (const std::optional<RoomId> match = FindMatch()) return *match;
        if (IsBarred(visitor)) return 0;
        const RoomId id = CreateRoom("", request.options);
        unopenedMatches.emplace(id, Opening{playerId, host.Now()});
        return id;
    }

    const auto oldest = listing.lower_bound({request.name, 0});
    const bool found = oldest != listing.end() && oldest->first == request.name;
    if (!MayEnter(request.name, playerId, !found)) return 0;
    return found ? oldest->second : CreateRoom(request.name, request.options);
}

// The oldest match-making room that is still counting down. Strangers are not sent to one whose
// master is distrusted, which a distrusted member becomes when the others leave.
std::optional<RoomService::RoomId> RoomService::FindMatch() {
    auto entry = listing.lower_bound({"", 0});
    while (entry != listing.end() && entry->first.empty()) {
        const Room& room = rooms.at(entry->second);
        if (host.Now() >= room.CountdownEnd()) {
            entry = listing.erase(entry);
        } else if (IsDistrusted(room.Master())) {
            ++entry;
        } else {
            return entry->second;
        }
    }
    return std::nullopt;
}

bool RoomService::IsBarredMaster(std::string_view playerId) const {
    return barredUntil.Holds(playerId, host.Now()) || IsAddressIn(barredAddressesUntil, playerId);
}

bool RoomService::IsDistrusted(std::string_view playerId) const {
    return distrustedUntil.Holds(playerId, host.Now()) || IsAddressIn(distrustedUntil, playerId);
}

bool RoomService::IsAddressIn(const Bars& bars, std::string_view playerId) const {
    const auto connection = connectionOf.find(std::string(playerId));
    return connection != connectionOf.end() &&
           bars.Holds(host.AddressOf(connection->second), host.Now());
}

bool RoomService::IsBarred(const Visitor& visitor) const {
    if (IsBarredMaster(visitor.playerId)) return true;
    const Time now = host.Now();
    const std::vector<std::string> networks =
        NetworksWithBlockOf(host.AddressOf(visitor.connection));
    return std::any_of(networks.begin() + 1, networks.end(), [&](const std::string& network) {
        return barredNetworksUntil.Holds(network, now) && HoldsUnopenedMatch(network);
    });
}

// Only a room that match-making still fills counts: not one whose master is distrusted.
bool RoomService::HoldsUnopenedMatch(std::string_view network) const {
    return std::ranges::any_of(unopenedMatches, [&](const auto& entry) {
        const std::string_view master = rooms.at(entry.first).Master();
        const auto connection = connectionOf.find(std::string(master));
        if (connection == connectionOf.end() || IsDistrusted(master)) return false;
        const std::vector<std::string> networks =
            NetworksWithBlockOf(host.AddressOf(connection->second));
        return std::ranges::find(networks, network) != networks.end();
    });
}

// A private room is its host's to create; its guests and the two players of a challenge may enter.
bool RoomService::MayEnter(std::string_view room, const std::string& playerId,
                           bool creating) const {
    if (const std::optional<std::string_view> owner = PrivateRoomHost(room)) {
        return playerId == *owner || (!creating && invitations.Admits(room, playerId, host.Now()));
    }
    if (const auto players = ChallengePlayers(room)) {
        return playerId == players->first || playerId == players->second;
    }
    return true;
}

// Nobody may keep a place, or a room with nobody in it, for longer than the rejoin window.
RoomService::RoomId RoomService::CreateRoom(std::string name, protocol::RoomTerms terms) {
    const auto window = static_cast<std::uint32_t>(
        std::min<std::int64_t>(config.rejoinWindow.count(), protocol::kMaxTimeToLive.count()));
    terms.playerTtl = std::min(terms.playerTtl, window);
    terms.roomTtl = std::min(terms.roomTtl, window);

    const RoomId id = ++lastRoom;
    if (name.empty()) name = "room-" + std::to_string(id);
    rooms.try_emplace(id, host, std::move(name), terms, memory,
                      MoveLimits{config.playerMoveBytes, config.roomMoveBytes});
    return id;
}

void RoomService::GiveUpPlace(const std::string& playerId) {
    const auto place = placeOf.extract(playerId);
    if (place.empty()) return;
    const RoomId id = place.mapped();
    Room& room = rooms.at(id);
    room.Remove(playerId);
    if (room.IsEmpty()) return Forget(id);
    Refresh(id);
}

void RoomService::EndRoom(RoomId id) {
    for (const std::string& playerId : rooms.at(id).PlayerIds()) {
        placeOf.erase(playerId);
        const auto connection = connectionOf.find(playerId);
        if (connection == connectionOf.end()) continue;
        // One who has a held place waits in the lobby and hears of it if it asks to come back.
        Visitor& visitor = visitors.at(connection->second);
        if (!std::exchange(visitor.inRoom, false)) continue;
        host.Send(visitor.connection, Encode(protocol::RoomLeft{}));
    }
    Forget(id);
}

// A master that does not open the game in time gives way, so that no one connection can hold the
// players whom match-making sends it. The member who has waited longest becomes master, and its app
// closes and deals as it does when a master drops.
void RoomService::HandOverUnopenedMatches() {
    const Time now = host.Now();
    std::vector<RoomId> overdue;
    for (auto& [id, opening] : unopenedMatches) {
        const Room& room = rooms.at(id);
        if (room.Master().empty()) continue;
        if (room.Master() != opening.master) {
            opening.master = room.Master();
            opening.since = now;
        }
        if (now >= OpeningDue(room, opening)) overdue.push_back(id);
    }
    for (const RoomId id : overdue) HandOver(id);
    for (Bars* bars :
         {&barredUntil, &barredAddressesUntil, &barredNetworksUntil, &distrustedUntil}) {
        bars->Lift(now);
    }
}

RoomService::Time RoomService::OpeningDue(const Room& room, const Opening& opening) const {
    return std::max(room.CountdownEndOf(opening.master) + config.openingDeadline,
                    opening.since + config.openingDeadline / 2);
}

// Only a master that holds others while it stays in the room and keeps its connection alive is
// barred: one alone held nobody, and is only distrusted, and one whose connection dropped or fell
// silent is an app that froze or lost its network, not a squatter.
void RoomService::HandOver(RoomId id) {
    Room& room = rooms.at(id);
    const std::string master(room.Master());
    const auto connection = connectionOf.find(master);
    const bool listening = connection != connectionOf.end() && IsListening(connection->second);
    if (room.PlayerIds().size() == 1) {
        if (listening) Distrust(master);
        return EndRoom(id);
    }

    GiveUpPlace(master);
    if (connection != connectionOf.end() &&
        std::exchange(visitors.at(connection->second).inRoom, false)) {
        if (listening) Bar(master);
        host.Send(connection->second, Encode(protocol::RoomLeft{}));
    }
    Opening& opening = unopenedMatches.at(id);
    opening.master = room.Master();
    opening.since = host.Now();
}

// Whether the connection's keep-alives still come: an app that runs sends one every few seconds,
// and one that froze or lost its network has missed the last.
bool RoomService::IsListening(ConnectionId connection) const {
    constexpr Time kLateness{1000};
    const std::optional<Time> heard = host.LastHeard(connection);
    return !heard || host.Now() - *heard <= protocol::kKeepAliveInterval + kLateness;
}

std::vector<std::string> RoomService::NetworksOfMaster(const std::string& master) const {
    const auto connection = connectionOf.find(master);
    if (connection == connectionOf.end()) return {};
    return NetworksWithBlockOf(host.AddressOf(connection->second));
}

bool RoomService::Distrust(const std::string& master) {
    const Time now = host.Now();
    std::vector<std::string> principals = NetworksOfMaster(master);
    principals.resize(std::min<std::size_t>(principals.size(), 1));
    principals.push_back(master);
    const bool again = std::ranges::any_of(
        principals, [&](const std::string& key) { return distrustedUntil.Holds(key, now); });
    for (const std::string& key : principals) distrustedUntil.Extend(key, now + kMatchMakingBar);
    return again;
}

void RoomService::Bar(const std::string& master) {
    const bool again = Distrust(master);
    const Time until = host.Now() + (again ? Time(kMatchMakingBar) : Time(kFirstBar));
    barredUntil.Extend(master, until);
    const std::vector<std::string> networks = NetworksOfMaster(master);
    if (networks.empty()) return;
    barredAddressesUntil.Extend(networks.front(), until);
    for (auto network = networks.begin() + 1; network != networks.end(); ++network) {
        barredNetworksUntil.Extend(*network, until);
    }
}

void RoomService::Refresh(RoomId id) {
    const Room& room = rooms.at(id);
    // Match-making alone fills its rooms, so that nobody can come and go by name to keep one.
    if (room.HasFreePlace() && !room.IsEmpty() && !unopenedMatches.contains(id)) {
        listing.emplace(room.Name(), id);
    } else {
        listing.erase({room.Name(), id});
    }
    if (IsMatchable(id, room)) {
        listing.emplace("", id);
    } else {
        listing.erase({"", id});
    }
    if (room.HasStarted()) unopenedMatches.erase(id);
}

void RoomService::Forget(RoomId id) {
    const Room& room = rooms.at(id);
    listing.erase({room.Name(), id});
    listing.erase({"", id});
    roomsWithDrops.erase(id);
    unopenedMatches.erase(id);
    rooms.erase(id);
}

// Its terms are the game's own: four seats, visible, and times to live that the rejoin window has
// bounded already.
bool RoomService::IsMatchable(RoomId id, const Room& room) const {
    const protocol::RoomTerms& terms = room.Terms();
    return unopenedMatches.contains(id) && room.HasFreePlace() && !room.IsEmpty() &&
           terms.visible && terms.maxPlayers == kMatchMakingSeats &&
           host.Now() < room.CountdownEnd();
}

}  // namespace server
