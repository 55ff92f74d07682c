#pragma once

#include <string>

namespace platform {

// What the realtime and chat services check: a player's id and the token that the backend issued.
struct Credentials {
    std::string userId;
    std::string token;
};

}  // namespace platform
