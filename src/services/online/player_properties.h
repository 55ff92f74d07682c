#pragma once

#include "protocol/realtime.h"

// The keys of the texts that a player carries into every room.
namespace baloot::properties {

inline constexpr const char* kUserId = protocol::kUserIdProperty.data();
inline constexpr const char* kUserName = "UserName";
inline constexpr const char* kUserLevel = "UserLvl";
inline constexpr const char* kAvatarUrl = "AvatarUrl";

}  // namespace baloot::properties
