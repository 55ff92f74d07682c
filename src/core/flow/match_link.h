#pragma once

namespace baloot {

struct GameState;

// What the game needs of the online match, in training too. NetworkManager implements it, and the
// game reaches it with Use<MatchLink>().
class MatchLink {
public:
    virtual ~MatchLink() = default;

    // This device's place in the room's seating order.
    virtual int GetPlayerRemoteIndex() const = 0;

    // Replaces the saved game. A save that fails is logged, not thrown: the deal goes on.
    virtual void SaveGameState(const GameState& state) = 0;

    // Drops the connection so that the game is loaded again. The master needs `ignoreMaster`.
    virtual void Disconnect(bool ignoreMaster) = 0;
};

}  // namespace baloot
