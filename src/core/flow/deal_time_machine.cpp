#include "core/flow/deal_manager.h"
#include "core/flow/game_manager.h"
#include "core/flow/table_bridge.h"

namespace baloot {
namespace {

constexpr float kShortestReplay = 3;
// So many missed moves can still be shown at their own pace before the others lose patience.
constexpr int kMostMovesShownLate = 8;

}  // namespace

bool DealManager::NeedsTimeMachine(const GameState& gameState) const {
    return IsOnline() && (gameState.TimeMachineDuration > kShortestReplay ||
                          Link().MovesBehind() > kMostMovesShownLate);
}

// The game went on while the user was away. The moves that the room has are replayed in any case;
// new ones are made only for `time`, and only while nobody else is there to see them.
engine::Routine DealManager::RunTimeMachine(float time) {
    Table().ShowBusyScreen(BusyLine::FetchingData);
    TimeMachineState(true);
    for (; time > 0 && Link().IsAlone(); time -= FrameTime()) co_await engine::NextFrame();
    replay = Replay::CatchingUp;
    while (replay != Replay::CaughtUp) co_await engine::NextFrame();

    // The table was not drawn meanwhile, so the game is loaded again. Abandoning it in this same
    // frame also switches the replay off, so no move of the old game is made or shown in between.
    Link().Disconnect(true);
    Table().ShowBusyScreen(BusyLine::LoadingData);
    game->AbandonGame();
}

void DealManager::TimeMachineState(bool state) {
    replay = state ? Replay::Running : Replay::Off;
    game->isTimeMachineActive = state;
    for (const auto& player : game->Players()) player->IsTimeMachineActive = state;
    Table().SetUpdateUI(!state);
}

}  // namespace baloot
