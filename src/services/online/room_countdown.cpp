#include "services/online/room_countdown.h"

#include <algorithm>

#include "protocol/realtime.h"

namespace baloot {
namespace {

constexpr float kLongestHold = 120;

// The fuller the room, the shorter the wait for more. A private room outlasts the banner of an
// invitation.
// The relay ends a match-making room whose game has not opened some time after the same countdown.
constexpr float LengthFor(int players, bool isPrivate) {
    if (isPrivate) return players == 1 ? 30 : 20;
    const auto length = protocol::MatchMakingCountdown(static_cast<std::size_t>(players));
    return std::chrono::duration<float>(length).count();
}

}  // namespace

RoomCountdown::RoomCountdown(int players, bool isPrivate)
    : length(LengthFor(players, isPrivate)),
      timeLeft(length),
      holdLeft(isPrivate ? kLongestHold : 0) {}

RoomCountdown RoomCountdown::Recount(int players, bool isPrivate) const {
    const RoomCountdown fresh(players, isPrivate);
    return isPrivate || fresh.timeLeft < timeLeft ? fresh : *this;
}

void RoomCountdown::Hold() {
    const float added = std::min(length - timeLeft, holdLeft);
    timeLeft += added;
    holdLeft -= added;
}

}  // namespace baloot
