/*
 * Reads the kind of a room and its players from the name alone, returning views into the caller's
 * text, which must outlive them.
 */
#include "server/rooms/room_names.h"

#include <algorithm>

namespace server {
namespace {

constexpr std::string_view kPrivateRoomSuffix = "_PRIVATE";
constexpr std::size_t kPlayerIdDigits = 16;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsPlayerId(std::string_view text) {
    return text.size() == kPlayerIdDigits && std::ranges::all_of(text, IsHexDigit);
}

}  // namespace

std::optional<std::string_view> PrivateRoomHost(std::string_view room) {
    // The part before the suffix is not checked to be a player id.
    if (!room.ends_with(kPrivateRoomSuffix)) return std::nullopt;
    return room.substr(0, room.size() - kPrivateRoomSuffix.size());
}

std::optional<std::pair<std::string_view, std::string_view>> ChallengePlayers(
    std::string_view room) {
    // The second id starts at 17 and the rest at 34, so the underscores stand at 16 and 33, and
    // the rest may be empty.
    constexpr std::size_t kSecond = kPlayerIdDigits + 1;
    constexpr std::size_t kRest = kSecond + kPlayerIdDigits + 1;
    // The private form wins over a challenge's, and the size is tested before any character is
    // read.
    if (PrivateRoomHost(room) || room.size() < kRest || room[kSecond - 1] != '_' ||
        room[kRest - 1] != '_') {
        return std::nullopt;
    }
    const std::string_view first = room.substr(0, kPlayerIdDigits);
    const std::string_view second = room.substr(kSecond, kPlayerIdDigits);
    if (!IsPlayerId(first) || !IsPlayerId(second)) return std::nullopt;
    return std::pair(first, second);
}

}  // namespace server
