#pragma once

#include <string>
#include <string_view>

// What the server offers over plain HTTP. Players store and exchange these paths without a host,
// and each device resolves them against the server that it uses.
namespace protocol {

inline constexpr std::string_view kHealthPath = "/health";
inline constexpr int kAvatarCount = 5;

// For a number from 0 to kAvatarCount - 1.
inline std::string AvatarPath(int number) {
    return "/baloot/avatars/guest/" + std::to_string(number) + ".png";
}

}  // namespace protocol
