/*
 * Keeps a room's member list and move log, and passes changes on to the connected members. Enter,
 * HoldPlace and Remove change the list first and then send a roster built from it, so that roster
 * already names the new master, who is worked out from arrival numbers and not stored. Offer logs
 * an accepted move and broadcasts the logged text, which Enter replays to whoever comes in later.
 * The log shrinks as the members' keepFrom turns rise.
 */
#include "server/rooms/room.h"

#include <algorithm>
#include <utility>

#include "protocol/codec.h"

namespace server {

// The header must declare created ahead of countdownEnd: members are initialised in declaration
// order, and the second is computed from the first.
Room::Room(ServiceHost& host, std::string name, protocol::RoomTerms terms, MoveMemory& memory,
           MoveLimits limits)
    : host(host),
      name(std::move(name)),
      terms(terms),
      log(memory, limits),
      created(host.Now()),
      countdownEnd(created + protocol::MatchMakingCountdown(0)) {}

std::vector<std::string> Room::PlayerIds() const {
    std::vector<std::string> ids;
    for (const Member& member : members) ids.push_back(member.player.playerId);
    return ids;
}

std::vector<std::string> Room::ExpiredPlayers() const {
    const Time now = host.Now();
    // With nobody connected, roomTtl since the last drop ends every place at once, even where
    // playerTtl is longer. Until then each dropped member still runs out by its own playerTtl.
    if (Master().empty() && now - lastDrop >= Time(terms.roomTtl)) return PlayerIds();

    std::vector<std::string> expired;
    for (const Member& member : members) {
        if (!member.player.connected && now - member.droppedAt >= Time(terms.playerTtl)) {
            expired.push_back(member.player.playerId);
        }
    }
    return expired;
}

void Room::Enter(ConnectionId connection, const std::string& playerId,
                 protocol::TextMap properties) {
    Member* member = Find(playerId);
    if (member == nullptr) {
        member = &members.emplace_back();
        member->player = {.playerId = playerId, .number = ++lastNumber};
        // The largest time lets the loop below give the newcomer its first end, now plus the
        // countdown, by the same minimum that shortens the others' waits.
        member->countdownEnd = Time::max();
        const Time countdown = protocol::MatchMakingCountdown(members.size());
        countdownEnd = std::min(countdownEnd, created + countdown);
        for (Member& each : members) {
            each.countdownEnd = std::min(each.countdownEnd, host.Now() + countdown);
        }
    }
    member->player.connected = true;
    member->player.properties = std::move(properties);
    member->connection = connection;
    // A returning member gets a new number too, which puts it behind those who stayed.
    member->arrival = ++lastArrival;
    // The player may go on from another member's snapshot, which can be older than its own.
    member->keepFrom = log.FirstTurn();

    BroadcastRoster(connection);
    log.ForEachMessage([&](const std::string& message) { host.Send(connection, message); });
    host.Send(connection, protocol::Encode(protocol::RoomEntered{name, terms.maxPlayers,
                                                                 log.FirstTurn(), MakeRoster()}));
}

void Room::HoldPlace(std::string_view playerId) {
    Member& member = *Find(playerId);
    member.player.connected = false;
    member.connection = 0;
    member.droppedAt = lastDrop = host.Now();
    BroadcastRoster();
}

void Room::Remove(std::string_view playerId) {
    // Removing a member that had already dropped must not restart the room's time to live.
    if (Find(playerId)->player.connected) lastDrop = host.Now();
    // The id must not be a view into a member, such as what Master returns, because erasing moves
    // the members while their ids are still being compared.
    std::erase_if(members,
                  [&](const Member& member) { return member.player.playerId == playerId; });
    BroadcastRoster();
}

void Room::Close(std::string_view playerId) {
    if (!open || playerId != Master()) return;
    open = false;
    BroadcastRoster();
}

void Room::Offer(const std::string& playerId, protocol::OfferMove offer) {
    const bool starts = offer.turn == 0 && playerId == Master();
    // Nothing is accepted while the room is open, and the first move has to be the master's, for
    // turn 0.
    if (open || !(started || starts) || !MayMove(playerId, offer.seat)) return;

    const std::string* message =
        log.Add({offer.turn, offer.seat, playerId, std::move(offer.payload)},
                host.AddressOf(Find(playerId)->connection));
    if (message == nullptr) return;
    if (!std::exchange(started, true)) patientSince = host.Now();
    Broadcast(*message);

    Member& sender = *Find(playerId);
    sender.movedAt = host.Now();
    // The cap keeps the move just logged: an offer for turn 5 with keepFrom 9 counts as 5, so turn
    // 5 stays for members who enter later.
    sender.keepFrom = std::min(offer.keepFrom, offer.turn);
    ForgetStoredMoves();

    // Coming back through Enter leaves the silent mark in place. An accepted move for the seat
    // clears it, whoever made the move.
    Member* owner = Find(offer.seat);
    if (owner != nullptr && std::exchange(owner->player.silent, false)) {
        BroadcastRoster();
    }
}

void Room::Post(std::string_view playerId, std::string_view notice) {
    Broadcast(notice, Find(playerId)->connection);
}

void Room::ReportSilence(std::string_view accused) {
    Member* silent = Find(accused);
    if (!started || silent == nullptr || !silent->player.connected) return;

    // The accused's own moves do not count: it could make them out of turn to look alive.
    Time lastProgress = patientSince;
    for (const Member& member : members) {
        if (&member != silent) lastProgress = std::max(lastProgress, member.movedAt);
    }
    if (host.Now() - lastProgress < protocol::kRoomPatience) return;

    // The wait starts afresh, so that a second member cannot be accused straight after the first
    // for the same lull.
    patientSince = host.Now();
    silent->player.silent = true;
    host.Close(silent->connection);
}

Room::Time Room::CountdownEndOf(std::string_view playerId) const {
    return Find(playerId)->countdownEnd;
}

Room::Member* Room::Find(std::string_view playerId) {
    return const_cast<Member*>(std::as_const(*this).Find(playerId));
}

const Room::Member* Room::Find(std::string_view playerId) const {
    const auto found = std::ranges::find_if(
        members, [&](const Member& member) { return member.player.playerId == playerId; });
    return found == members.end() ? nullptr : &*found;
}

// The role is never handed back.
std::string_view Room::Master() const {
    const Member* master = nullptr;
    for (const Member& member : members) {
        // If A arrived as 1 and B as 2, A is master. When A drops B takes over, and A returns as
        // 3, so B stays master.
        if (member.player.connected && (master == nullptr || member.arrival < master->arrival)) {
            master = &member;
        }
    }
    return master == nullptr ? std::string_view() : master->player.playerId;
}

bool Room::MayMove(std::string_view playerId, std::string_view seat) {
    if (seat == playerId) return true;
    const Member* owner = Find(seat);
    return playerId == Master() && (owner == nullptr || !owner->player.IsActive());
}

void Room::ForgetStoredMoves() {
    // Dropped members count as well, since they may come back and need the moves. With keepFrom at
    // 4, 7 and 6, turns before 4 go. There must be at least one member, which Offer's sender
    // ensures.
    log.ForgetBefore(std::ranges::min_element(members, {}, &Member::keepFrom)->keepFrom);
}

protocol::Roster Room::MakeRoster() const {
    protocol::Roster roster{.open = open, .master = std::string(Master())};
    for (const Member& member : members) roster.players.push_back(member.player);
    return roster;
}

// A member who has not read a roster yet needs only the latest.
void Room::BroadcastRoster(ConnectionId except) {
    const std::string roster = protocol::Encode(MakeRoster());
    for (const Member& member : members) {
        if (member.player.connected && member.connection != except) {
            host.SendReplacing(member.connection, roster);
        }
    }
}

void Room::Broadcast(std::string_view message, ConnectionId except) {
    for (const Member& member : members) {
        if (member.player.connected && member.connection != except) {
            host.Send(member.connection, message);
        }
    }
}

}  // namespace server
