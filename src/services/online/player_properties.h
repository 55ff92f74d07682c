#pragma once

#include <string>
#include <string_view>

#include "protocol/realtime.h"

// The keys of the texts that a player carries into every room.
namespace baloot::properties {

inline constexpr const char* kUserId = protocol::kUserIdProperty.data();
inline constexpr const char* kUserName = protocol::kUserNameProperty.data();
inline constexpr const char* kUserLevel = protocol::kUserLevelProperty.data();
inline constexpr const char* kAvatarUrl = protocol::kAvatarUrlProperty.data();

// The name as the rooms take it, which is a display name: cut to the length of one, without what
// one may not hold. Empty when nothing is left.
std::string TableName(std::string_view name);

}  // namespace baloot::properties
