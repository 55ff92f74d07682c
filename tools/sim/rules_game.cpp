/*
 * Plays a random game from a seed and puts its record through three checks: saving and loading,
 * the rules, and resuming. They run in that order, and the first to throw ends the game's run.
 */
#include "sim/rules_game.h"

#include <fmt/core.h>

#include <stdexcept>

#include "engine/runtime/random.h"
#include "headless/referee.h"
#include "services/saved_game/save_load_manager.h"

namespace sim {
namespace {

using namespace baloot;

void CheckSaves(BatchGame& game, const GameRecord& record) {
    engine::MemoryFileStore store;
    for (const GameState& state : record.snapshots) {
        SaveLoadManager::Save(store, state);
        // Recorded before it is read back, so a save that fails the comparison has been handed
        // over as well.
        game.Record(store.files.at(SaveLoadManager::kSavedGame));
        if (SaveLoadManager::Load(store) != state) {
            throw std::runtime_error("A saved game was read back differently");
        }
    }
}

void CheckResume(std::uint64_t seed, const GameRecord& record) {
    // The inverted seed keeps these draws apart from those of the game, which starts from the seed
    // itself.
    engine::Random random(~seed);
    const int save = random.Next(0, static_cast<int>(record.snapshots.size()));
    const PlayerPosition viewpoint = SeatAt(random.Next(0, kSeatCount));
    const PerTeam<int> score =
        ResumeRandomGame(seed, record.snapshots[static_cast<std::size_t>(save)], viewpoint).score;

    const Team ours = TeamOf(viewpoint);
    // The resumed score has the viewpoint's team first. A game recorded as 152 to 98 must end 98
    // to 152 when resumed by East.
    if (score != PerTeam<int>{record.score[ours], record.score[Opponents(ours)]}) {
        throw std::runtime_error(fmt::format("Resumed by {} from save {}, the game ends otherwise",
                                             ToString(viewpoint), save + 1));
    }
}

}  // namespace

void PlayRulesGame(BatchGame& game) {
    const GameRecord record = PlayRandomGame(game.Seed());
    CheckSaves(game, record);
    Referee(record);
    CheckResume(game.Seed(), record);
}

}  // namespace sim
