#pragma once

namespace platform {

// Signs the player in to the device's games service. A desktop has none, so this always fails.
inline bool SignInToGamesService() {
    return false;
}

}  // namespace platform
