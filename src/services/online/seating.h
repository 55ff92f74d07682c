#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/flow/game_state.h"

namespace engine {
class Runtime;
}

namespace baloot {

class PlayerData;

// Who sits where in an online game, as this device sees it.
struct Seating {
    int playerRemoteIndex = 0;      // The user's place in the master's seating order.
    PerSeat<std::string> chairs{};  // The id of each seat's player or bot.
    PlayerPosition firstPlayer = PlayerPosition::SOUTH;
    std::string chatChannel{};
    std::vector<BotProfileManager> bots{};  // In the order of their seats.

    // Nothing when the snapshot does not open a game of four in which the user has a seat.
    static std::optional<Seating> FromNewGame(const GameState& state, const std::string& userId);
    // Nothing unless a game has started and has not been left.
    static std::optional<Seating> Load(const PlayerData& record);
    void Store(PlayerData& record) const;

    // NONE for somebody who is not at the table.
    PlayerPosition SeatOf(const std::string& playerId) const;
    // A seat's place in the master's seating order.
    int RemoteIndexOf(PlayerPosition seat) const {
        return SeatIndex(SeatAfter(seat, playerRemoteIndex));
    }
};

// The NEWGAME snapshot that seats these players in order and fills the other seats with bots.
GameState MakeNewGame(engine::Runtime& runtime, std::vector<std::string> playerIds);

// A made-up guest with the avatar server's picture of that number.
BotProfileManager MakeBot(engine::Runtime& runtime, int level, int picture);

}  // namespace baloot
