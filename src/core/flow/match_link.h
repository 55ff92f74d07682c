#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "core/rules/play_action.h"
#include "core/rules/player_position.h"

namespace baloot {

struct GameState;

// What fills one turn of an online game: a deck, a bid or a card play. It is empty for a message
// that could not be read.
using TableMove = std::variant<std::monostate, CardsCollection, BidType, PlayAction>;

// What the game needs of the online match. NetworkManager implements it, and the game reaches it
// with Use<MatchLink>(). Where a seat is asked for, NONE is the table itself, which shuffles.
class MatchLink {
public:
    virtual ~MatchLink() = default;

    // This device's place in the room's seating order.
    virtual int GetPlayerRemoteIndex() const = 0;

    // Replaces the saved game. A save that fails is logged, not thrown: the deal goes on.
    virtual void SaveGameState(const GameState& state) = 0;

    // Drops the connection so that the game is loaded again. The master does so only if `force`.
    virtual void Disconnect(bool force) = 0;

    // The rest is not used in training.

    // The seat's move for the turn that is due, once the room has it. Taking it ends the turn. It
    // is the same on every device, and has not been checked against the rules.
    virtual std::optional<TableMove> TakeMove(PlayerPosition seat) = 0;
    // Offers a move for the turn that is due. It may be lost or refused, and may be offered again.
    virtual void SendMove(PlayerPosition seat, const TableMove& move) = 0;
    // Whether this device is to move for a seat that is not the user's.
    virtual bool DoesNeedHelp(PlayerPosition seat) const = 0;
    // Has whoever owes the seat's move dropped from the room, so that somebody else makes it.
    virtual void ReloadPlayerInGame(PlayerPosition seat) = 0;
    // By how many turns the room is known to be ahead of this device.
    virtual int MovesBehind() const = 0;
    // Whether this device is the only one in its room.
    virtual bool IsAlone() const = 0;
    // A number that differs from turn to turn and is the same on every device.
    virtual std::uint64_t SharedSeed() const = 0;
    // Books the finished game and leaves the room. A second call does nothing.
    virtual void SettleGame(bool won) = 0;
};

}  // namespace baloot
