#pragma once

#include <string>

#include "core/rules/contract.h"

namespace baloot {

// How one deal was scored. The default value is a deal in which everybody passed.
struct DealResult {
    bool DealPlayed = false;
    baloot::Contract Contract{};
    // Cards, last trick, all tricks and projects together, before Sun doubles them.
    int SouthNorthPoints = 0;
    int EastWestPoints = 0;
    // The game points that the winner of a raised contract takes.
    int SouthNorthMultiplePoints = 0;
    int EastWestMultiplePoints = 0;
    // The game points won, which are added to the game score.
    int SouthNorthScore = 0;
    int EastWestScore = 0;
    // The points of the cards taken.
    int SouthNorthRoundPoints = 0;
    int EastWestRoundPoints = 0;
    // 10 for the last trick.
    int SouthNorthFloorPoints = 0;
    int EastWestFloorPoints = 0;
    // 90 for taking every trick.
    int SouthNorthAllHandsPoints = 0;
    int EastWestAllHandsPoints = 0;
    // Game points that a tie leaves undecided. Nobody ever receives them.
    int HangingPoints = 0;
    // 2 for the team that is credited a baloot.
    int SouthNorthBalootPoints = 0;
    int EastWestBalootPoints = 0;
    bool ContractNotKept = false;  // A tie counts as not kept.
    int EastWestProjectPoints = 0;
    int SouthNorthProjectPoints = 0;
    std::string EastWestProjectTexts{};
    std::string SouthNorthProjectTexts{};
    bool NoTricksForOneOfTheTeams = false;
    bool SouthNorthTeamTakesLastHand = false;

    // The same result with its seats moved on by `steps`; an odd number swaps the teams.
    DealResult Turned(int steps) const;

    bool operator==(const DealResult&) const = default;
};

}  // namespace baloot
