#pragma once

#include "shell/screen.h"

namespace baloot {

// The title that shows from the start of the app. Opening it logs a returning player in and sends a
// new one to the language screen.
class SplashScreen final : public Screen {
public:
    explicit SplashScreen(engine::SceneObject& object) : Screen(object, Screens::SPLASH) {}

    // Gives up on the login, and opens the language screen, if the splash is still showing then.
    engine::Routine AutoLogInTimeOut(float waitForSeconds);

private:
    void Build() override;
    void OnOpened() override;
    void Subscribe() override;
    void ConnectionStatus(bool reachable);
    void GoToLanguageScreen();
};

}  // namespace baloot
