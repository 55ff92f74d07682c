/*
 * Replays a recorded game by comparing each snapshot with the one before it. Referee walks the
 * pairs, CheckStep judges the phases, the deal count and the score, then hands the pair to
 * CheckCardPlay or CheckResult where one applies. A broken rule leaves Require as an exception,
 * and Referee adds the number of the save to it. Nothing is remembered between pairs, so a rule
 * sees two neighbouring snapshots and no more.
 */
#include "headless/referee.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/rules/scoring.h"

namespace sim {
namespace {

using namespace baloot;

// The rule is worded as what ought to hold, because Referee puts it after "breaks the rule that".
void Require(bool holds, const char* rule) {
    if (!holds) throw std::runtime_error(rule);
}

PerTeam<int> ScoreBefore(const GameState& state) {
    return {state.SouthNorthFinalScore, state.EastWestFinalScore};
}

// CheckStep applies this to snapshots of every phase, so one whose deal is not settled must carry
// deal scores of zero. With 100 before the deal and 16 from it, the next snapshot must start from
// 116.
PerTeam<int> ScoreAfter(const GameState& state) {
    return {state.SouthNorthFinalScore + state.DealResult.SouthNorthScore,
            state.EastWestFinalScore + state.DealResult.EastWestScore};
}

bool IsWon(const PerTeam<int>& score) {
    return std::max(score.southNorth, score.eastWest) >= kWinningScore;
}

bool MayFollow(PlayerStates phase, PlayerStates next) {
    using enum PlayerStates;
    switch (phase) {
        case NEWDEAL:
            return next == BIDDING;
        case BIDDING:
            // Bidding leads straight to a new deal when nobody has bid.
            return next == BIDDING || next == CONTRACT || next == NEWDEAL;
        case CONTRACT:
            return next == PLAYING;
        case PLAYING:
            return next == PLAYING || next == RESULT;
        default:
            return next == NEWDEAL;
    }
}

void CheckCardPlay(const GameState& state, const GameState& next) {
    const Hand& hand = state.PlayerCards.value()[state.CurrentPlayer];
    const Hand& left = next.PlayerCards.value()[state.CurrentPlayer];
    // The card is not recorded as such; it is the one that the hand held before and lacks after.
    const CardsCollection played = hand.Where([&](Card card) { return !left.Contains(card); });
    Require(played.Count() == 1, "the seat that is due plays one card");
    Require(next.CurrentContract == state.CurrentContract, "the contract stands during play");

    const Trick& trick = state.CurrentTrick.value();
    const CardSuit suit = played.front().Suit;
    // This is the trick before the card was added, so an empty one means that the seat leads.
    if (!trick.empty()) {
        const CardSuit led = trick.front().Suit;
        Require(suit == led || hand.OfSuit(led).empty(), "a seat follows suit if it can");
    } else if (state.CurrentContract.IsLocked && suit == ToCardSuit(state.CurrentContract.Type)) {
        // The hand still includes the card led, so three trumps among three cards may lead one,
        // but three among four may not.
        Require(hand.OfSuit(suit).Count() == hand.Count(), "a locked contract bars trump leads");
    }
}

void CheckResult(const DealResult& result) {
    const Contract& contract = result.Contract;
    // The no-trump constant is twice what the four amounts below add up to.
    const int wholeDeal =
        IsTrump(contract.Type) ? Contract::TrumpMaxPoints : Contract::NoTrumpMaxPoints / 2;
    Require(result.SouthNorthRoundPoints + result.EastWestRoundPoints +
                    result.SouthNorthFloorPoints + result.EastWestFloorPoints ==
                wholeDeal,
            "the cards and the last trick add up to a whole deal");

    const PerTeam<int> score{result.SouthNorthScore, result.EastWestScore};
    const PerTeam<int> baloot{result.SouthNorthBalootPoints, result.EastWestBalootPoints};
    const Team bidders = TeamOf(contract.OriginalBidder);
    if (result.ContractNotKept && !contract.IsGahwa) {
        Require(score[bidders] == baloot[bidders], "bidders who fail score at most a baloot");
    }
    if (contract.IsGahwa) {
        const int total = score.southNorth + score.eastWest;
        // The total and the win together rule out a split: one team has all the points.
        Require(total == 0 || (total == kWinningScore && IsWon(score)), "gahwa takes the game");
    }
    if (!IsTrump(contract.Type)) Require(baloot == PerTeam<int>{}, "a baloot needs trumps");
}

void CheckStep(const GameState& state, const GameState& next) {
    Require(MayFollow(state.PlayerState, next.PlayerState), "the phases come in order");
    const bool newDeal = next.PlayerState == PlayerStates::NEWDEAL;
    Require(next.DealNumber == state.DealNumber + (newDeal ? 1 : 0), "deals are counted");
    Require(ScoreBefore(next) == ScoreAfter(state), "only a deal's result changes the score");
    // This looks at the score that a snapshot starts from, so a winning result can only stand in
    // the last one.
    Require(!IsWon(ScoreBefore(next)), "a game that is won ends");

    // A step from play into a result is judged here by its points, and not by CheckCardPlay.
    if (next.PlayerState == PlayerStates::RESULT) {
        CheckResult(next.DealResult);
    } else if (state.PlayerState == PlayerStates::PLAYING) {
        CheckCardPlay(state, next);
    } else if (newDeal && state.PlayerState == PlayerStates::BIDDING) {
        Require(!state.CurrentContract.IsAvailable, "a deal with a bid is played");
    }
}

}  // namespace

void Referee(const GameRecord& record) {
    const auto& snapshots = record.snapshots;
    for (std::size_t i = 1; i < snapshots.size(); ++i) {
        try {
            CheckStep(snapshots[i - 1], snapshots[i]);
        } catch (const std::runtime_error& rule) {
            // Saves count from one, so the pair at index 1 blames save 2.
            throw std::runtime_error("save " + std::to_string(i + 1) + " breaks the rule that " +
                                     rule.what());
        }
    }
    // The test for an empty record comes first, because back() needs a snapshot.
    Require(
        !snapshots.empty() && record.score == ScoreAfter(snapshots.back()) && IsWon(record.score),
        "the game did not end with a winning result");
}

}  // namespace sim
