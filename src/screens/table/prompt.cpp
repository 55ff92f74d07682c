/*
 * Waits for the user's answer by looking at a flag once a frame until the grid's time limit is
 * used up. WaitForAnswer clears the flag first, so an earlier answer cannot end a new wait.
 */
#include "screens/table/prompt.h"

#include "screens/table/game_play_screen.h"
#include "shell/ui_manager.h"

namespace baloot {

engine::Routine CoroutineInterrupter(const Screen& screen, const bool& answered) {
    float left = screen.Grid().localWaitTimeLimit;
    while (!answered && left > 0) {
        left -= screen.FrameTime();
        co_await engine::NextFrame();
    }
}

bool Prompt::IsUserActive() const {
    return Shell().GetPlayerStatus() == PlayerStatus::ACTIVE;
}

void Prompt::BackButtonConfirm() {
    Sibling<GamePlayScreen>().BackButtonConfirm();
}

engine::Routine Prompt::WaitForAnswer() {
    answered = false;
    return CoroutineInterrupter(*this, answered);
}

}  // namespace baloot
