/*
 * Keeps the registered screens and the stack of opened ones, whose last entry is the current
 * screen. GoToScreen adds a screen or goes back to it, RemoveScreen takes one out, and both report
 * the change to the foreground and background listeners. HideScreen deactivates a screen and
 * leaves the stack alone. DismissScreen and OnBackKey decide by screen whether to ask, hide,
 * remove or ignore.
 */
#include <algorithm>

#include "shell/screen.h"
#include "shell/ui_manager.h"

namespace baloot {

// Only the pointer is kept, so the screen has to outlive its entry. Registering an id again
// replaces the earlier screen.
void UIManager::Register(Screen& screen) {
    screens[screen.Id()] = &screen;
}

Screen* UIManager::FindScreen(Screens screen) const {
    const auto entry = screens.find(screen);
    return entry == screens.end() ? nullptr : entry->second;
}

// An unregistered screen gives an empty widget, which tests false, so callers need a single check
// for that and for a screen without a root.
ui::Widget UIManager::RootOf(Screens screen) const {
    const Screen* found = FindScreen(screen);
    return found != nullptr ? found->Root() : ui::Widget();
}

Screens UIManager::GetScreen(const engine::ObjectRef& source) const {
    for (const auto& [id, screen] : screens) {
        // A null source is ruled out first, because it could equal the root object of a screen
        // that has none yet.
        if (source && screen->Root().Object() == source) return id;
    }
    return Screens::NONE;
}

Screens UIManager::CurrentScreen() const {
    return screensStack.empty() ? Screens::NONE : screensStack.back();
}

void UIManager::GoToScreen(Screens screen) {
    const ui::Widget root = RootOf(screen);
    if (!root) return;

    // The stack is settled first, because the screens' handlers may navigate too.
    std::vector<Screens> unwound;
    if (const auto place = std::ranges::find(screensStack, screen); place != screensStack.end()) {
        // Going to HOME in a stack of HOME, FRIENDS, RECIPIENTS puts the last two in unwound,
        // erases all three and pushes HOME again. The copy comes first because the erasure
        // invalidates place.
        unwound.assign(place + 1, screensStack.end());
        screensStack.erase(place, screensStack.end());
    }
    screensStack.push_back(screen);

    onScreenForgroundListener.Raise(root, true);
    // The loop runs over the local copy, so a handler that changes screensStack does not disturb
    // it.
    for (const Screens above : unwound) onScreenBackgroundListener.Raise(RootOf(above), false);
    ArrangeScreens();
}

void UIManager::DismissScreen(Screens screen, bool animation, bool confirm) {
    switch (screen) {
        // These three ignore the request and stay as they are.
        case Screens::REWARD:
        case Screens::SCORE:
        case Screens::NOTIFICATION:
            break;
        case Screens::SPLASH:
        case Screens::LANGUAGE:
        case Screens::BUSY:
            HideScreen(screen);
            break;
        case Screens::HOME:
        case Screens::GAME:
            AskBeforeLeaving(screen);
            break;
        default:
            if (!confirm) RemoveScreen(screen, animation);
    }
}

void UIManager::RemoveScreen(Screens screen, bool animation) {
    // The listeners hear only of a screen that was in the stack, so removing one twice is harmless
    // and silent.
    if (std::erase(screensStack, screen) > 0) {
        onScreenBackgroundListener.Raise(RootOf(screen), animation);
    }
}

void UIManager::HideScreen(Screens screen) {
    if (Screen* found = FindScreen(screen)) found->SetInactive();
}

void UIManager::CloseSocialScreens() {
    for (const Screens screen : {Screens::RECIPIENTS, Screens::SIGNIN, Screens::FRIENDS}) {
        RemoveScreen(screen, false);
    }
}

void UIManager::OnBackKey() {
    const Screens current = CurrentScreen();
    const Screen* top = FindScreen(current);
    // The matchmaker is the one screen that ignores the key altogether. With an empty stack,
    // current is NONE and the removal below finds nothing.
    if (current == Screens::HOME || current == Screens::LANGUAGE || current == Screens::GAME ||
        (top && top->AsksOnBack())) {
        AskBeforeLeaving(current);
    } else if (current != Screens::MATCHMAKER) {
        RemoveScreen(current, true);
    }
}

void UIManager::AskBeforeLeaving(Screens screen) {
    // A root implies a registered screen, so the pointer needs no check of its own.
    if (RootOf(screen)) FindScreen(screen)->BackButtonConfirm();
}

// Whatever else is on the canvas ends up above all screens.
void UIManager::ArrangeScreens() {
    // Places follow the order of the screens map, not the order of opening. Screens without a root
    // use up no number, which keeps the indices free of gaps.
    int place = 0;
    for (const auto& [id, screen] : screens) {
        if (screen->Root()) screen->Root().SetSiblingIndex(place++);
    }
}

}  // namespace baloot
