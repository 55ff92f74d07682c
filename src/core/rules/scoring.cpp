/*
 * Turns a finished deal's tally into game points, passing one sheet through a fixed chain of
 * steps. Raw points are added up first, then the contract decides who keeps them, a raise
 * multiplies them, baloots are paid, and Gahwa overrides the scores. The steps share the score
 * fields and build on what earlier ones left there, so their order is part of the rules.
 */
#include "core/rules/scoring.h"

#include <utility>

namespace baloot {
namespace {

constexpr int kLastTrickPoints = 10;
// Weighs in the contract's comparison only; what a baloot pays is the next constant.
constexpr int kBalootCardPoints = 20;
constexpr int kBalootGamePoints = 2;
// What taking every trick is worth, under any contract.
constexpr int SunCapotValue = 90;
constexpr bool DoublesDoNotCountWhenNoTricks = true;

// One team's column of the score sheet.
struct Column {
    int cards = 0;
    int floor = 0;
    int allHands = 0;
    int projects = 0;
    int multiple = 0;
    int baloot = 0;
    int score = 0;

    // Leaves out the baloot, which is compared and paid apart from these.
    int Points() const { return cards + floor + allHands + projects; }
};

struct Sheet {
    PerTeam<Column> columns;
    int hanging = 0;
    bool kept = false;
    bool noTricks = false;
};

// A team that takes every trick also takes the other team's projects.
void CountPoints(Sheet& sheet, const Contract& contract, const DealTally& tally) {
    for (const Team team : kTeams) {
        Column& column = sheet.columns[team];
        column.cards = tally.cardsTaken[team].Points(contract.Type);
        column.floor = tally.lastTrickWinner == team ? kLastTrickPoints : 0;
        for (const Project& project : tally.projects[team]) {
            column.projects += project.ProjectsPoints();
        }
    }
    // A second pass, because both project sums must be complete before one is handed over. The
    // exchange leaves 0 behind, so those points do not count for both teams.
    for (const Team team : kTeams) {
        if (!tally.cardsTaken[team].empty()) continue;
        Column& winners = sheet.columns[Opponents(team)];
        winners.allHands = SunCapotValue;
        winners.projects += std::exchange(sheet.columns[team].projects, 0);
        sheet.noTricks = true;
        break;
    }
}

// Bidders who fall short lose their points to the other team; in a tie their points hang. A baloot
// helps to make the contract, but it is paid separately.
void SettleContract(Sheet& sheet, const Contract& contract, const PerTeam<int>& baloots) {
    const Team bidders = TeamOf(contract.OriginalBidder);
    const Team defenders = Opponents(bidders);
    const int factor = IsNoTrumpContract(contract.Type) ? 2 : 1;
    const int bid = factor * sheet.columns[bidders].Points();
    const int defended = factor * sheet.columns[defenders].Points();
    // Suppose a trump contract with 75 points for the bidders and 87 for the defenders: the lead
    // is -12 and the contract falls. With a baloot on the bidders' side it is -12 + 20 = 8, and
    // the contract is kept. The 20 is not doubled by the factor.
    const int lead = bid - defended + kBalootCardPoints * (baloots[bidders] - baloots[defenders]);

    sheet.kept = lead > 0;
    if (sheet.kept) {
        sheet.columns[bidders].score = contract.RoundPoints(bid, true);
        sheet.columns[defenders].score = contract.RoundPoints(defended, false);
    } else if (lead < 0) {
        sheet.columns[defenders].score = contract.RoundPoints(bid + defended, true);
    } else {
        sheet.columns[defenders].score = contract.RoundPoints(defended, false);
        sheet.hanging = contract.RoundPoints(bid, false);
    }
}

std::optional<Team> Leader(const Sheet& sheet) {
    const int lead = sheet.columns.southNorth.score - sheet.columns.eastWest.score;
    if (lead == 0) return std::nullopt;
    return lead > 0 ? Team::SouthNorth : Team::EastWest;
}

int TakeBothScores(Sheet& sheet) {
    return std::exchange(sheet.columns.southNorth.score, 0) +
           std::exchange(sheet.columns.eastWest.score, 0);
}

int RaiseFactor(const Contract& contract) {
    // Gahwa has no factor of its own: with no other raise standing it yields 1, and ApplyGahwa
    // replaces the scores later.
    if (contract.IsFour) return 4;
    if (contract.IsThree) return 3;
    return contract.IsDoubled ? 2 : 1;
}

// Under a raise, the team with more rounded points takes them all, multiplied.
void ApplyRaise(Sheet& sheet, int factor) {
    if (factor == 1 || (DoublesDoNotCountWhenNoTricks && sheet.noTricks)) return;
    // Read before TakeBothScores sets both scores to 0, after which nobody would lead.
    const std::optional<Team> leader = Leader(sheet);
    const int stake = TakeBothScores(sheet);
    if (leader) {
        // Scores of 10 and 6 under a double make a stake of 16, and the leader gets 32.
        sheet.columns[*leader].score = sheet.columns[*leader].multiple = factor * stake;
    } else {
        sheet.hanging = factor * (sheet.hanging + stake);
    }
}

// A team that scores nothing loses its baloot to the other, unless that scores nothing either.
void PayBaloots(Sheet& sheet, const PerTeam<int>& baloots) {
    PerTeam<int> credited;
    for (const Team team : kTeams) {
        const Team other = Opponents(team);
        const bool forfeits = sheet.columns[team].score == 0 && sheet.columns[other].score != 0;
        credited[forfeits ? other : team] += baloots[team];
    }
    // Paid only after both teams are credited: with both scores at 0, an early payment to one
    // would make the other look like a loser and forfeit its baloot.
    for (const Team team : kTeams) {
        sheet.columns[team].score += kBalootGamePoints * credited[team];
        sheet.columns[team].baloot = credited[team] > 0 ? kBalootGamePoints : 0;
    }
}

// Gahwa stakes the whole game on the deal.
void ApplyGahwa(Sheet& sheet) {
    // The baloots just paid take part in this comparison. If the scores are level, both end at 0
    // and nobody takes the game.
    const std::optional<Team> leader = Leader(sheet);
    TakeBothScores(sheet);
    if (leader) sheet.columns[*leader].score = kWinningScore;
}

}  // namespace

DealResult PrepareDealResult(const Contract& contract, const DealTally& tally) {
    Sheet sheet;
    CountPoints(sheet, contract, tally);
    SettleContract(sheet, contract, tally.baloots);
    ApplyRaise(sheet, RaiseFactor(contract));
    // Comes after the raise, so that a baloot is not multiplied.
    PayBaloots(sheet, tally.baloots);
    if (contract.IsGahwa) ApplyGahwa(sheet);

    // The texts below come from the tally, so a team without tricks still shows its projects
    // although their points have moved to the other column.
    const auto& [southNorth, eastWest] = sheet.columns;
    return {.DealPlayed = true,
            .Contract = contract,
            .SouthNorthPoints = southNorth.Points(),
            .EastWestPoints = eastWest.Points(),
            .SouthNorthMultiplePoints = southNorth.multiple,
            .EastWestMultiplePoints = eastWest.multiple,
            .SouthNorthScore = southNorth.score,
            .EastWestScore = eastWest.score,
            .SouthNorthRoundPoints = southNorth.cards,
            .EastWestRoundPoints = eastWest.cards,
            .SouthNorthFloorPoints = southNorth.floor,
            .EastWestFloorPoints = eastWest.floor,
            .SouthNorthAllHandsPoints = southNorth.allHands,
            .EastWestAllHandsPoints = eastWest.allHands,
            .HangingPoints = sheet.hanging,
            .SouthNorthBalootPoints = southNorth.baloot,
            .EastWestBalootPoints = eastWest.baloot,
            .ContractNotKept = !sheet.kept,
            .EastWestProjectPoints = eastWest.projects,
            .SouthNorthProjectPoints = southNorth.projects,
            .EastWestProjectTexts = Text(tally.projects.eastWest),
            .SouthNorthProjectTexts = Text(tally.projects.southNorth),
            .NoTricksForOneOfTheTeams = sheet.noTricks,
            .SouthNorthTeamTakesLastHand = tally.lastTrickWinner == Team::SouthNorth};
}

}  // namespace baloot
