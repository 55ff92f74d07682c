/*
 * Reads and writes the counters, the chosen bet and the level through the record store. The
 * setters of the counters store first and raise their event afterwards, so a listener that reads
 * the record finds the new value. SetBalance then goes on to the exchange with the backend, so
 * when several counters change together it belongs last.
 */
#include "services/player/player_data.h"

#include "core/foundations/constants.h"
#include "services/player/record_keys.h"

namespace baloot {

void PlayerData::OnFirstFrame() {
    SetUserLevel(1);
}

int PlayerData::GetBalance() const {
    return store.Counter(keys::kBalance);
}

void PlayerData::SetBalance(int balance) {
    store.PutCounter(keys::kBalance, balance);
    onBalanceUpdateListener.Raise(balance);
    SyncStatistics();
}

int PlayerData::GetXP() const {
    return store.Counter(keys::kXp);
}

void PlayerData::SetXP(int xp) {
    store.PutCounter(keys::kXp, xp);
    onXPUpdateListener.Raise(xp);
}

int PlayerData::GetMatches() const {
    return store.Counter(keys::kMatches);
}

void PlayerData::SetMatches(int matches) {
    store.PutCounter(keys::kMatches, matches);
    onMatchesUpdateListener.Raise(matches);
}

int PlayerData::GetWins() const {
    return store.Counter(keys::kWins);
}

void PlayerData::SetWins(int wins) {
    store.PutCounter(keys::kWins, wins);
    onWinsUpdateListener.Raise(wins);
}

int PlayerData::GetEarnings() const {
    return store.Counter(keys::kEarnings);
}

void PlayerData::SetEarnings(int earnings) {
    store.PutCounter(keys::kEarnings, earnings);
    onEarningsUpdateListener.Raise(earnings);
}

int PlayerData::GetBet() const {
    const int index = store.SecretNumber(keys::kBet).value_or(0);
    // A stored -1, or an index equal to the number of bets, gives 0. Stake relies on this when it
    // looks up the stake and the reward with at().
    return index >= 0 && index < std::ssize(Constants::bets) ? index : 0;
}

void PlayerData::SetBet(int index) {
    store.PutSecretNumber(keys::kBet, index);
}

int PlayerData::GetUserLevel() const {
    return store.SecretNumber(keys::kLevel).value_or(1);
}

void PlayerData::SetUserLevel(int level) {
    store.PutSecretNumber(keys::kLevel, level);
}

}  // namespace baloot
