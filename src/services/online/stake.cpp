/*
 * Moves the coins of a match between the balance and the held-stake entry of the player record.
 * Charge and Refund both test that entry first, so repeating either one changes nothing more.
 * Settle has no such test and books a game on each call, so it is to be called once for each
 * finished game.
 */
#include "services/online/stake.h"

#include "core/foundations/constants.h"
#include "services/player/player_data.h"
#include "services/player/xpoints.h"

namespace baloot {

void Stake::Charge() {
    PlayerData& record = Record();
    if (record.GetHeldStake()) return;
    const int stake = Constants::bets.at(record.GetBet());
    record.SetHeldStake(stake);
    record.SetBalance(SaturatingAdd(record.GetBalance(), -stake));
}

void Stake::Refund() {
    PlayerData& record = Record();
    const std::optional<int> stake = record.GetHeldStake();
    if (!stake) return;
    record.SetHeldStake(std::nullopt);
    record.SetBalance(SaturatingAdd(record.GetBalance(), *stake));
}

void Stake::Spend() {
    Record().SetHeldStake(std::nullopt);
}

void Stake::Settle(bool won) {
    PlayerData& record = Record();
    XPoints::Instance(runtime).FinalXPPoints(won);
    record.SetMatches(SaturatingAdd(record.GetMatches(), 1));
    if (won) {
        const int reward = Constants::rewards.at(record.GetBet());
        record.SetWins(SaturatingAdd(record.GetWins(), 1));
        record.SetEarnings(SaturatingAdd(record.GetEarnings(), reward));
        record.SetBalance(SaturatingAdd(record.GetBalance(), reward));
    }
    // A loss changes no balance here, so the new match count needs this explicit post.
    record.UpdatePlayerStatistics();
}

PlayerData& Stake::Record() const {
    return PlayerData::Instance(runtime);
}

}  // namespace baloot
