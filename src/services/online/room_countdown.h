#pragma once

namespace baloot {

// How long a room that is being filled waits for more players. Every member keeps its own. A
// private room's starts afresh when somebody comes or goes; a match-making room's, as the relay's,
// only draws nearer as the room fills. Times are in seconds.
class RoomCountdown {
public:
    RoomCountdown() = default;
    RoomCountdown(int players, bool isPrivate);

    void Advance(float elapsed) { timeLeft -= elapsed; }
    // The countdown for the room's new count of players.
    RoomCountdown Recount(int players, bool isPrivate) const;
    // Winds a private room's countdown back to its start, for two minutes in all.
    void Hold();

    float TimeLeft() const { return timeLeft; }
    // Whether the master, even if it has held its own countdown, is later than `patience` allows.
    bool IsOverdue(float patience) const { return timeLeft + holdLeft <= -patience; }

private:
    float length = 0;
    float timeLeft = 0;
    float holdLeft = 0;
};

}  // namespace baloot
