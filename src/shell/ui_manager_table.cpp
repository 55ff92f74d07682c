#include "shell/ui_manager.h"

namespace baloot {

void UIManager::SetUpdateUI(bool state) {
    updateUI = state;
}

void UIManager::AbandonGame() {
    HideScreen(Screens::GAME);
}

}  // namespace baloot
