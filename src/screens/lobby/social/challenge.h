#pragma once

#include <string>

// What the two sides of a challenge do alike. It is played for the smallest stake.
namespace baloot {

class PlayerData;
class Screen;

// In coins.
int ChallengeStake();
bool CanAffordChallenge(const PlayerData& record);

// Opens match-making for that room, as one of two players.
void EnterChallenge(const Screen& screen, const std::string& roomId);

}  // namespace baloot
