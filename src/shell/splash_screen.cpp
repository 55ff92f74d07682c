/*
 * Chooses the way into the app: a stored guest or social login is tried again, and without one the
 * language screen opens. Connection reports then steer the busy popup while the splash shows.
 */
#include "shell/splash_screen.h"

#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/utilities.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"

namespace baloot {

engine::Routine SplashScreen::AutoLogInTimeOut(float waitForSeconds) {
    co_await engine::Seconds(waitForSeconds);
    if (IsShown()) GoToLanguageScreen();
}

void SplashScreen::Build() {
    CreateRoot(Skin().Backgrounds[Background::Lobby], "SplashScreen");
    CreateGameTitle(*this, H(15));
}

void SplashScreen::OnOpened() {
    // Comes first because GoToLanguageScreen hides this popup again as its last step.
    Shell().GetBusyScreen(BusyType::LOADING, BusyLine::Connecting);
    const bool guest = Record().IsLoggedInAsGuest();
    if (!guest && !Record().IsLoggedInAsSocial()) return GoToLanguageScreen();

    Utilities::Instance(GetRuntime()).StartConnectionCheck();
    if (guest) {
        Backend().LoginAsGuest();
    } else {
        Backend().SocialLoginInit();
    }
}

void SplashScreen::Subscribe() {
    Listen(Utilities::Instance(GetRuntime()).networkConnectionStatusListener,
           &SplashScreen::ConnectionStatus);
}

void SplashScreen::ConnectionStatus(bool reachable) {
    // The subscription outlives the splash, so without this test a later report would put the busy
    // popup over another screen.
    if (!IsShown()) return;
    if (reachable) {
        Shell().GetBusyScreen(BusyType::LOADING, BusyLine::PleaseWait);
    } else {
        Shell().GetBusyScreen(BusyType::NONETWORK, BusyLine::NoNetwork);
    }
}

void SplashScreen::GoToLanguageScreen() {
    Shell().GetLanguageScreen();
    // The busy popup is never in the stack, so it is hidden rather than removed.
    Shell().HideScreen(Screens::BUSY);
}

}  // namespace baloot
