/*
 * Turns a snapshot from its sender's seats to the receiver's and sets how long a replay lasts.
 * AlignGameState shifts seat values by the distance between the two devices and swaps team values
 * when it is odd. It works in place and keeps SenderIndex, so a second call would shift again.
 */
#include "core/flow/game_state.h"

#include <utility>

namespace baloot {
namespace {

constexpr double kReplaySpeed = 10;

constexpr PerSeat<ProjectList GameState::*> kSeatProjects = {
    {&GameState::SouthProjects, &GameState::EastProjects, &GameState::NorthProjects,
     &GameState::WestProjects}};

void SwapTeams(GameState& state) {
    std::swap(state.SouthNorthFinalScore, state.EastWestFinalScore);
    std::swap(state.SouthNorthCurrentScore, state.EastWestCurrentScore);
    std::swap(state.SouthNorthBaloot, state.EastWestBaloot);
    std::swap(state.SouthNorthPlayersCardsTaken, state.EastWestPlayersCardsTaken);
    std::swap(state.SouthNorthProjects, state.EastWestProjects);
}

}  // namespace

ProjectList& GameState::ProjectsOf(PlayerPosition seat) {
    return this->*kSeatProjects[seat];
}

const ProjectList& GameState::ProjectsOf(PlayerPosition seat) const {
    return this->*kSeatProjects[seat];
}

void GameState::AlignGameState(int myIndex) {
    const int steps = SenderIndex - myIndex;
    // Seats are overwritten while others are still to be read, hence the copy.
    const GameState sent = *this;

    for (const PlayerPosition seat : kSeats) {
        const PlayerPosition local = SeatAfter(seat, steps);
        ProjectsOf(local) = sent.ProjectsOf(seat);
        if (PlayerCards && sent.PlayerCards) (*PlayerCards)[local] = (*sent.PlayerCards)[seat];
    }
    // Sender 2 and receiver 1 give one step, which swaps the teams; -3 % 2 is -1, hence the test
    // against 0.
    if (steps % 2 != 0) SwapTeams(*this);

    if (CurrentPlayer != PlayerPosition::NONE) CurrentPlayer = SeatAfter(CurrentPlayer, steps);
    CurrentContract = CurrentContract.Turned(steps);
    DealResult = DealResult.Turned(steps);
    if (CurrentTrick) {
        // Takes the contract turned above, so it must follow that step.
        CurrentTrick->Contract = CurrentContract;
        CurrentTrick->FirstPlayer = SeatAfter(CurrentTrick->FirstPlayer, steps);
    }
}

void GameState::TimeMachine(double secondsAway) {
    // 300 s gives 30 s; a negative time or 450 s leaves the duration as it was.
    if (secondsAway >= 0 && secondsAway < kLongestReplay * kReplaySpeed) {
        TimeMachineDuration = static_cast<float>(secondsAway / kReplaySpeed);
    }
}

}  // namespace baloot
