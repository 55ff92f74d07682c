/*
 * Plays a game to its end with random seats on a quiet table, and records the states it saves and
 * the final score.
 */
#include "headless/random_game.h"

#include "headless/headless_game.h"
#include "headless/quiet_table.h"
#include "headless/random_seat.h"

namespace sim {

using namespace baloot;

GameRecord PlayRandomGame(std::uint64_t seed) {
    return ResumeRandomGame(seed, {.PlayerState = PlayerStates::NEWDEAL}, PlayerPosition::SOUTH);
}

GameRecord ResumeRandomGame(std::uint64_t seed, GameState snapshot, PlayerPosition viewpoint) {
    // Drawn from the seed alone, so that the same seat starts whatever the viewpoint, then stored
    // as steps from that viewpoint.
    const PlayerPosition firstPlayer = SeatAt(engine::Random(seed).Next(0, kSeatCount));
    snapshot.FirstPlayer = StepsBetween(viewpoint, firstPlayer);

    GameRecord record;
    QuietTable table;
    HeadlessGame device(table, seed);
    device.playerIndex = SeatIndex(viewpoint);
    device.onSave = [&record](const GameState& state) { record.snapshots.push_back(state); };
    device.Start(RandomSeats(seed), std::move(snapshot));
    device.RunToEnd();
    record.score = device.Game().Score();
    return record;
}

}  // namespace sim
