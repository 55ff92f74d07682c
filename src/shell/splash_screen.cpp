#include "shell/splash_screen.h"

#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "services/utilities.h"
#include "shell/ui_manager.h"

namespace baloot {

engine::Routine SplashScreen::AutoLogInTimeOut(float waitForSeconds) {
    co_await engine::Seconds(waitForSeconds);
    if (IsShown()) GoToLanguageScreen();
}

void SplashScreen::Build() {
    CreateRoot(Skin().Backgrounds[Background::Lobby], "SplashScreen");
    const ui::Sprite& title = Skin().GAME_TITLE;
    Gui().CreateImage(title, "title", Root(), {alignment::MiddleCenter, title.Size(), {0, H(15)}});
}

void SplashScreen::OnOpened() {
    Shell().GetBusyScreen(BusyType::LOADING, "Connecting...");
    const bool guest = Record().IsLoggedInAsGuest();
    if (!guest && !Record().IsLoggedInAsSocial()) return GoToLanguageScreen();

    Utilities::Instance(GetRuntime()).StartConnectionCheck();
    BackendManager& backend = BackendManager::Instance(GetRuntime());
    if (guest) {
        backend.LoginAsGuest();
    } else {
        backend.SocialLoginInit();
    }
}

void SplashScreen::Subscribe() {
    Listen(Utilities::Instance(GetRuntime()).networkConnectionStatusListener,
           &SplashScreen::ConnectionStatus);
}

void SplashScreen::ConnectionStatus(bool reachable) {
    if (!IsShown()) return;
    if (reachable) {
        Shell().GetBusyScreen(BusyType::LOADING, kPleaseWait);
    } else {
        Shell().GetBusyScreen(BusyType::NONETWORK, kNoNetwork);
    }
}

void SplashScreen::GoToLanguageScreen() {
    Shell().GetLanguageScreen();
    Shell().HideScreen(Screens::BUSY);
}

}  // namespace baloot
