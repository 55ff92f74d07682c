#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "protocol/realtime.h"

namespace platform {

using protocol::RoomPlayer;
using protocol::Turn;

// A member's copy of its room.
struct RoomView {
    std::string name;
    int maxPlayers = 0;
    protocol::Roster roster;
    // Every accepted move from this turn on is in `moves`.
    Turn firstTurn = 0;
    std::map<std::pair<Turn, std::string>, protocol::Move> moves;

    // These answer null when there is none. A pointer lasts until the client is next used.
    const RoomPlayer* FindPlayer(std::string_view playerId) const;
    const protocol::Move* FindMove(Turn turn, const std::string& seat) const;

    // Whether any seat has a move in that turn.
    bool HasMoveIn(Turn turn) const;

    // Counts the members whose places are being held too.
    int PlayerCount() const { return static_cast<int>(roster.players.size()); }
    int ConnectedCount() const;

    void ForgetMovesBefore(Turn turn);
};

}  // namespace platform
