#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "protocol/realtime.h"
#include "server/config.h"
#include "server/ledger/rate_limiter.h"
#include "server/rooms/bars.h"
#include "server/rooms/invitations.h"
#include "server/rooms/room.h"
#include "server/service.h"

namespace server {

// The realtime service. A player has at most one connection and one place in a room. A message
// that is malformed or breaks a limit ends its connection. The host, the invitations and the
// settings must outlive the service.
class RoomService final : public Service {
public:
    // How long match-making sends nobody to a room whose master, or the master's address, lately
    // held a match-making room that it never opened; and how long such a master makes no room,
    // when it had done so before within that time. The first time it makes none for kFirstBar:
    // an app that its player sent to the background for a moment, or that was slow on a bad
    // network, is soon back in a game of its own, while a squatter catches nobody.
    static constexpr std::chrono::minutes kMatchMakingBar{10};
    static constexpr std::chrono::seconds kFirstBar{20};

    RoomService(ServiceHost& host, const Invitations& invitations, const Config& config);

    // Its messages are paced by the limits of a connection and of a room instead.
    double CostOf(std::string_view /*message*/) const override { return 0; }
    void OnMessage(ConnectionId connection, std::string_view message) override;
    void OnClose(ConnectionId connection) override;
    void OnTick() override;
    std::optional<std::chrono::milliseconds> NextTick() const override;

    // The members of the player's room, the player included; none outside a room.
    std::vector<std::string> RoomMates(const std::string& playerId) const;

private:
    using RoomId = std::uint64_t;
    using Time = std::chrono::milliseconds;

    struct Visitor {
        ConnectionId connection = 0;
        std::string playerId;
        protocol::TextMap properties;
        bool inRoom = false;  // False also while a place is only being held.
        RateLimiter notices;
        Time lastNotice{};
    };

    // Once the token is found good, Enter lets the player into the lobby.
    void Admit(ConnectionId connection, protocol::EnterLobby request);
    void Enter(ConnectionId connection, protocol::EnterLobby request);
    void Handle(Visitor& visitor, const protocol::JoinRoom& request);
    void Handle(Visitor& visitor, const protocol::RejoinRoom& request);
    void Handle(Visitor& visitor, protocol::LeaveRoom request);
    void Handle(Visitor& visitor, protocol::CloseRoom request);
    void Handle(Visitor& visitor, protocol::OfferMove request);
    void Handle(Visitor& visitor, protocol::PostNotice request);
    void Handle(Visitor& visitor, const protocol::ReportSilence& request);

    Room* RoomOf(const std::string& playerId);
    RoomId PlaceOf(const std::string& playerId) const { return placeOf.at(playerId); }
    // The room for the request, created if need be; 0 when the player may enter none.
    RoomId FindOrCreateRoom(const Visitor& visitor, const protocol::JoinRoom& request);
    // Whether the visitor may not make a match-making room.
    bool IsBarred(const Visitor& visitor) const;
    // Whether the player, or the address of its connection, is barred for a silent master.
    bool IsBarredMaster(std::string_view playerId) const;
    // Whether it was a silent master lately, so that match-making sends nobody to its rooms.
    bool IsDistrusted(std::string_view playerId) const;
    // Whether the address of the player's connection, if it has one, is in the bars.
    bool IsAddressIn(const Bars& bars, std::string_view playerId) const;
    std::optional<RoomId> FindMatch();
    bool MayEnter(std::string_view room, const std::string& playerId, bool creating) const;
    RoomId CreateRoom(std::string name, protocol::RoomTerms terms);
    void GiveUpPlace(const std::string& playerId);
    // Ends the room, and tells whoever is connected in it.
    void EndRoom(RoomId id);
    void HandOverUnopenedMatches();
    // The silent master gives its role to the member who has waited longest, or, alone, loses the
    // room; one that still listens is distrusted, and barred too if it held others.
    void HandOver(RoomId id);
    bool IsListening(ConnectionId connection) const;
    // Bars the master's account, its address and the address's wider networks from making
    // match-making rooms, for longer if the account or the address is distrusted already.
    void Bar(const std::string& master);
    // Match-making sends nobody to the rooms of the master's account and address for a while.
    // Answers whether either was distrusted already.
    bool Distrust(const std::string& master);
    // Its address and the address's wider networks, the narrowest first; none without a
    // connection.
    std::vector<std::string> NetworksOfMaster(const std::string& master) const;
    // Whether a member from the network masters a match-making room that is still being filled.
    bool HoldsUnopenedMatch(std::string_view network) const;
    // Brings the room's entries in the listing up to date.
    void Refresh(RoomId id);
    void Forget(RoomId id);
    bool IsMatchable(RoomId id, const Room& room) const;

    ServiceHost& host;
    const Invitations& invitations;
    const Config& config;
    MoveMemory memory;
    std::unordered_map<ConnectionId, Visitor> visitors;
    std::map<std::string, ConnectionId> connectionOf;
    std::unordered_map<std::string, RoomId> placeOf;
    std::unordered_map<RoomId, Room> rooms;
    // Rooms in which a place has been held. Nobody can expire in the others.
    std::set<RoomId> roomsWithDrops;
    // Rooms with a free place, under each name that finds them. The empty name finds match-making
    // rooms of the game's own terms that are still counting down; one whose countdown is found to
    // have ended is taken out then.
    std::set<std::pair<std::string, RoomId>> listing;
    // A match-making room whose game has not been opened: who must open it, and since when.
    struct Opening {
        std::string master;
        Time since{};
    };
    // When the master must have opened the game: some time after its own countdown has ended, and
    // never sooner than half that time after the role came to it.
    Time OpeningDue(const Room& room, const Opening& opening) const;

    std::map<RoomId, Opening> unopenedMatches;
    // Silent masters of match-making rooms, until when they may not make another.
    Bars barredUntil;
    // The addresses of those masters, likewise, so that a fresh account does not lift the bar.
    Bars barredAddressesUntil;
    // The wider networks of those addresses (an IPv4 /24, an IPv6 /56 and /48), until when each
    // may master only one match-making room at a time: the next address of the block gains
    // little, and a household that shares the block still plays.
    Bars barredNetworksUntil;
    // The accounts and addresses of those masters, until when match-making sends nobody to a room
    // that they master, and another bar is a repeat.
    Bars distrustedUntil;
    RoomId lastRoom = 0;
    Time nextSweep{};
};

}  // namespace server
