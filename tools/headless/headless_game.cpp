/*
 * Runs a game on a runtime whose clock moves only when Step advances it, with the class itself
 * serving as the game's match link and experience ledger.
 */
#include "headless/headless_game.h"

#include <stdexcept>

namespace sim {

HeadlessGame::HeadlessGame(baloot::TableBridge& table, std::uint64_t seed)
    : runtime(clock, files, seed) {
    runtime.Provide<baloot::TableBridge>(table);
    runtime.Provide<baloot::MatchLink>(*this);
    runtime.Provide<baloot::ExperienceLedger>(*this);
    recording = runtime.GetScheduler().onFailure.Subscribe(
        [this](const std::string& message) { failures.push_back(message); });
}

void HeadlessGame::Start(baloot::Seats seats, baloot::GameState state) {
    Game().SetGameManager(std::move(seats));
    routine = shell.Run(Game().StartGame(std::move(state)));
}

void HeadlessGame::Step(float seconds) {
    // The clock moves first, so the frame runs at the new time.
    clock.Advance(seconds);
    runtime.RunFrame(seconds);
}

void HeadlessGame::RunToEnd() {
    constexpr float kFrame = 1;
    constexpr double kLongestGame = 24 * 60 * 60;
    while (IsRunning() && runtime.Time() < kLongestGame) Step(kFrame);
    // A failure is reported before a missing end, because a routine that failed may be why the
    // game stopped.
    if (!failures.empty()) throw std::runtime_error(failures.front());
    if (!routine.IsFinished()) throw std::runtime_error("The game did not reach its end");
}

void HeadlessGame::SaveGameState(const baloot::GameState& state) {
    if (onSave) onSave(state);
}

}  // namespace sim
