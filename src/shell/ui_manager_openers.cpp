/*
 * Opens screens, keeps the stack fit for the way back and hands the screens their data. Show opens
 * a screen without touching the stack, while Open also makes it the current one through
 * GoToScreen. The other methods first hide or remove what would be in the way: a hidden screen
 * keeps its entry in the stack, a removed one loses it. Data such as a room, a reward or a message
 * is passed on after the screen was opened.
 */
#include "core/foundations/lists.h"
#include "screens/lobby/daily_bonus_screen.h"
#include "screens/lobby/social/notification_screen.h"
#include "screens/table/match_maker_screen.h"
#include "services/utilities.h"
#include "shell/busy_screen.h"
#include "shell/message_screen.h"
#include "shell/ui_manager.h"

namespace baloot {

// Returns false, with nothing changed, for a screen that is not registered or that refuses through
// CanOpen. ArrangeScreens skips screens without a root, so it runs after Open to include a root
// that opening has brought about.
bool UIManager::Show(Screens screen) {
    Screen* found = FindScreen(screen);
    if (found == nullptr || !found->CanOpen()) return false;
    found->Open();
    ArrangeScreens();
    return true;
}

void UIManager::Open(Screens screen) {
    if (Show(screen)) GoToScreen(screen);
}

void UIManager::GetLanguageScreen() {
    ResetRoomProperties();
    if (IsShown(Screens::SPLASH)) {
        HideScreen(Screens::SPLASH);
        Utilities::Instance(GetRuntime()).StopConnectionCheck();
    }
    // A login can also fail from these screens, which would cover the way to the next one.
    CloseSocialScreens();
    for (const Screens screen : {Screens::CARDS, Screens::PRIVATE}) RemoveScreen(screen, false);
    // Home is only hidden, so if it was in the stack it stays there beneath the language screen.
    HideScreen(Screens::HOME);
    Open(Screens::LANGUAGE);
}

void UIManager::GetHomeScreen(bool reset, bool busy) {
    HideScreen(Screens::SPLASH);
    HideScreen(Screens::LANGUAGE);
    // If home is already up, the call ends here, and neither reset nor busy has any effect.
    if (IsShown(Screens::HOME)) return;

    // Home is the bottom of the stack, also in a run that began by rejoining a game.
    if (!Contains(screensStack, Screens::HOME)) {
        // With a stack of GAME, SCORE this gives HOME, GAME, SCORE. Open then goes back to HOME,
        // which unwinds the other two and tells the listeners about each.
        screensStack.insert(screensStack.begin(), Screens::HOME);
    }
    Open(Screens::HOME);
    if (busy) GetBusyScreen(BusyType::LOADING, BusyLine::PleaseWait);
    if (reset) ResetRoomProperties();
    AbandonGame();
}

void UIManager::GetGamePlayScreen() {
    // These led to the table and are taken out of the stack, so the back key cannot return to them
    // from a game. Home, below, is merely hidden and keeps its place.
    for (const Screens screen : {Screens::BET, Screens::PRIVATE, Screens::MATCHMAKER}) {
        RemoveScreen(screen, false);
    }
    Open(Screens::GAME);
    for (const Screens screen : {Screens::SPLASH, Screens::LANGUAGE, Screens::HOME}) {
        HideScreen(screen);
    }
}

void UIManager::GetMatchMakerScreen(const std::string& roomId) {
    Open(Screens::MATCHMAKER);
    HideScreen(Screens::HOME);
    Sibling<MatchMakerScreen>().Join(roomId);
}

void UIManager::GetDailyBonusScreen(int reward) {
    Open(Screens::REWARD);
    Sibling<DailyBonusScreen>().Pay(reward);
}

void UIManager::ShowNotification(const std::map<std::string, std::string>& data) {
    GetNotificationScreen();
    Sibling<NotificationScreen>().RecordNotification(data);
}

// Uses Show and not Open, so the overlay does not become the current screen and the back key still
// acts on what lies beneath it.
void UIManager::GetBusyScreen(BusyType busyType, BusyLine line) {
    Show(Screens::BUSY);
    Sibling<BusyScreen>().SetType(busyType, line);
}

void UIManager::GetMessageScreen(engine::ObjectRef source, MessageText msg, bool confirmation) {
    GetMessageScreen(std::move(source), Sibling<SkinManager>().Text(msg), confirmation);
}

void UIManager::GetMessageScreen(engine::ObjectRef source, const std::string& msg,
                                 bool confirmation) {
    // It comes up from wherever it is, so that what opened after it stays in the stack.
    std::erase(screensStack, Screens::MESSAGE);
    // With HOME, MESSAGE, FRIENDS in the stack, the erasure leaves HOME, FRIENDS, and this puts
    // MESSAGE on top. Had the old entry stayed, GoToScreen would have gone back to it and unwound
    // FRIENDS.
    Open(Screens::MESSAGE);
    Sibling<MessageScreen>().SetMessage(std::move(source), msg, confirmation);
}

}  // namespace baloot
