#include "shell/ui_manager.h"

namespace baloot {

void UIManager::ConnectToRealtimeServer() {
    GetHomeScreen(true, false);
}

}  // namespace baloot
