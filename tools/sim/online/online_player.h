#pragma once

#include <cstdint>

#include "sim/tapping_player.h"

namespace sim {

// Somebody who wants one classic game: signs in, picks a stake, plays, and tries again if
// match-making fails. Everything is done by taps, and the app may be killed at any moment.
class OnlinePlayer {
public:
    OnlinePlayer(Device& device, std::uint64_t seed, Habits habits = {});

    // Call after every step of the world.
    void Step();

    // Leaves the table for good at the next chance, by the back key and its question.
    void WalkAway() { walkingAway = true; }
    // Whether the player answered that question with yes.
    bool HasLeft() const { return left; }
    bool HasBeenSeated() const { return seated; }
    // Whether the home screen is at rest, with nothing over it.
    bool IsAtHome() const;

private:
    void AnswerMessage();
    void ChooseStake();
    void ChooseClassic();

    Device& device;
    engine::Random random;
    TappingPlayer atTable;
    double nextLook = 0;
    bool stakeChosen = false;
    // Where the last stake was tapped, as a share of the slider's width from its centre.
    float chosenStake = 0;
    int refusedStakes = 0;
    bool seated = false;
    bool walkingAway = false;
    bool left = false;
};

}  // namespace sim
