/*
 * Keeps the stake of a challenge in one place, and enters a room by setting the bet, the player
 * count and the game mode before match-making opens.
 */
#include "screens/lobby/social/challenge.h"

#include "services/player/player_data.h"
#include "shell/screen.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

constexpr int kStakeIndex = 0;
constexpr int kPlayers = 2;

}  // namespace

int ChallengeStake() {
    return Constants::bets[kStakeIndex];
}

bool CanAffordChallenge(const PlayerData& record) {
    return record.GetBalance() >= ChallengeStake();
}

void EnterChallenge(const Screen& screen, const std::string& roomId) {
    // The bet is passed as an index into Constants::bets, not as an amount.
    screen.Record().SetBet(kStakeIndex);
    UIManager& shell = screen.Shell();
    shell.SetPlayMode(kPlayers);
    shell.SetGameMode(GameMode::CHALLENGE);
    shell.GetMatchMakerScreen(roomId);
}

}  // namespace baloot
