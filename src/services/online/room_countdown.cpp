#include "services/online/room_countdown.h"

#include <algorithm>

namespace baloot {
namespace {

constexpr float kLongestHold = 120;

// The fuller the room, the shorter the wait for more. A private room outlasts the banner of an
// invitation.
constexpr float LengthFor(int players, bool isPrivate) {
    if (isPrivate) return players == 1 ? 30 : 20;
    return 20 - 4 * static_cast<float>(players);
}

}  // namespace

RoomCountdown::RoomCountdown(int players, bool isPrivate)
    : length(LengthFor(players, isPrivate)),
      timeLeft(length),
      holdLeft(isPrivate ? kLongestHold : 0) {}

void RoomCountdown::Hold() {
    const float added = std::min(length - timeLeft, holdLeft);
    timeLeft += added;
    holdLeft -= added;
}

}  // namespace baloot
