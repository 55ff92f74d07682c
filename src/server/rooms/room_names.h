#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace server {

// What a room's name says about who may enter it.
//
// `<id>_PRIVATE` is the private room of the player with that id. A challenge room is
// `<a>_<b>_<anything>`, where a and b are player ids: 16 hexadecimal digits. Any other name admits
// anybody.

// The id of the private room's host; nothing for another kind of room.
std::optional<std::string_view> PrivateRoomHost(std::string_view room);

// The two players of a challenge room; nothing for another kind of room.
std::optional<std::pair<std::string_view, std::string_view>> ChallengePlayers(
    std::string_view room);

}  // namespace server
