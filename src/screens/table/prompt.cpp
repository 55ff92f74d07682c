#include "screens/table/prompt.h"

#include "shell/ui_manager.h"

namespace baloot {

bool Prompt::IsUserActive() const {
    return Shell().GetPlayerStatus() == PlayerStatus::ACTIVE;
}

engine::Routine Prompt::CoroutineInterrupter() {
    answered = false;
    for (float left = Grid().localWaitTimeLimit; !answered && left > 0; left -= FrameTime()) {
        co_await engine::NextFrame();
    }
}

}  // namespace baloot
