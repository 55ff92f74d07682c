#pragma once

namespace baloot {

// How long a room that is being filled waits for more players. Every member keeps its own, and
// starts it afresh when somebody comes or goes. Times are in seconds.
class RoomCountdown {
public:
    RoomCountdown() = default;
    RoomCountdown(int players, bool isPrivate);

    void Advance(float elapsed) { timeLeft -= elapsed; }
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
