/*
 * Compares the snapshots that devices report for one game. Each is brought to the same view, then
 * stored under its step or compared with the one stored there. The score that ends the game is
 * kept in that view too, and FinalScore turns it to the seat that asks.
 */
#include "sim/online/game_history.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/rules/scoring.h"
#include "services/saved_game/plausibility.h"
#include "sim/world.h"

namespace sim {

using namespace baloot;

void GameHistory::Report(NetworkManager::Checkpoint checkpoint) {
    GameState& state = checkpoint.state;
    CheckPlausible(state);
    state.AlignGameState(0);
    // These fields are overwritten ahead of the comparison, so a difference in them is no
    // disagreement.
    state.SenderIndex = state.FirstPlayer = 0;
    if (state.PlayerState != PlayerStates::BIDDING && state.PlayerState != PlayerStates::PLAYING) {
        state.CurrentPlayer = PlayerPosition::SOUTH;
    }

    const Step step{checkpoint.turn, state.PlayerState, state.PassesLeft, state.IsDoubleAllowed};
    // A known step keeps its first snapshot, so later reports are all measured against the same
    // one.
    const auto [known, isNew] = steps.try_emplace(step, state);
    if (!isNew && known->second != state) {
        throw Failure(fmt::format("two devices disagree at turn {}, in phase {} of deal {}",
                                  checkpoint.turn, static_cast<int>(state.PlayerState),
                                  state.DealNumber));
    }

    if (state.PlayerState != PlayerStates::RESULT) return;
    // The deal just scored is still apart from the totals: 140 before it and 16 from it count as
    // 156.
    const PerTeam<int> score{state.SouthNorthFinalScore + state.DealResult.SouthNorthScore,
                             state.EastWestFinalScore + state.DealResult.EastWestScore};
    if (std::max(score.southNorth, score.eastWest) >= kWinningScore) finalScore = score;
}

std::optional<PerTeam<int>> GameHistory::FinalScore(int place) const {
    if (!finalScore) return std::nullopt;
    const Team own = TeamOf(SeatAt(place));
    // The asker's own team comes first, in southNorth, whichever side it sits on.
    return PerTeam<int>{(*finalScore)[own], (*finalScore)[Opponents(own)]};
}

}  // namespace sim
