#pragma once

#include "engine/runtime/component.h"
#include "engine/runtime/log.h"
#include "platform/device/games_service.h"

namespace baloot {

// Signs in to the device's games service at start-up. Nothing depends on the outcome.
class GamesServiceAuthentication : public engine::Component {
public:
    using Component::Component;

    // The same sign-in, for a button.
    static void SIGNIN() {
        const bool signedIn = platform::SignInToGamesService();
        engine::LogInfo("{}", signedIn ? "Log in success full" : "Failed to log in");
    }

private:
    void OnFirstFrame() override {
        const bool signedIn = platform::SignInToGamesService();
        engine::LogInfo("{}", signedIn ? "Login success" : "Login Failed");
    }
};

}  // namespace baloot
