#include "services/player/xpoints.h"

#include <algorithm>

#include "services/player/player_data.h"

namespace baloot {
namespace {

constexpr int kRoundWin = 5;
constexpr int kRoundLoss = 10;
constexpr int kLastTrick = 10;
constexpr int kAllTricks = 70;
constexpr int kDouble = 50;
constexpr int kThree = 100;
constexpr int kFour = 150;
constexpr int kGahwa = 200;

constexpr int kValidProjects = 50;
constexpr int kInvalidProjects = 50;
constexpr int kShortProjects = 25;
constexpr int kIgnoredProjects = 50;

constexpr int kGameWin = 50;
constexpr int kGameLoss = 100;
constexpr int kSmallestAward = 50;
constexpr int kLargestAward = 250;
constexpr int kBoostFactor = 4;

constexpr int When(bool earned, int points) {
    return earned ? points : 0;
}

// Each side wins or loses the points of the raises that are its own to call.
int PointsOfDeal(const DealOutcome& deal) {
    const int raises = deal.bid ? When(deal.X3, kThree) + When(deal.Gahwa, kGahwa)
                                : When(deal.X2, kDouble) + When(deal.X4, kFour);
    if (!deal.win) return -raises - When(deal.bid, kRoundLoss);
    const int play = kRoundWin + When(deal.lastHand, kLastTrick) + When(deal.allHand, kAllTricks);
    return raises + (deal.bid ? play : 2 * play);
}

// The points at which a level ends: 2500 for the first, and each is 1000 longer than the last.
constexpr int Threshold(int level) {
    return 2500 * level + 500 * level * (level - 1);
}

int LevelOf(int xp) {
    int level = 0;
    while (level < XPoints::kLastLevel && xp >= Threshold(level)) ++level;
    return level;
}

int NextThreshold(int xp) {
    return Threshold(std::max(LevelOf(xp), 1));
}

}  // namespace

void XPoints::GameRoundXPPoints(const DealOutcome& deal) {
    totalXPoints += PointsOfDeal(deal);
}

void XPoints::ProjectsXPPoints(bool invalid, bool under, bool ignored) {
    if (ignored) {
        totalXPoints -= kIgnoredProjects;
    } else if (invalid) {
        totalXPoints -= kInvalidProjects;
    } else {
        totalXPoints += kValidProjects - When(under, kShortProjects);
    }
}

void XPoints::FinalXPPoints(bool win) {
    const int earned = totalXPoints + (win ? kGameWin : -kGameLoss);
    totalXPoints = std::clamp(earned, kSmallestAward, kLargestAward) * (boostXP ? kBoostFactor : 1);
    PlayerData& record = PlayerData::Instance(GetRuntime());
    record.SetXP(SaturatingAdd(record.GetXP(), totalXPoints));
    GetLevelXProgress();
    GetLevelXP();
}

std::string XPoints::GetLevel() {
    PlayerData& record = PlayerData::Instance(GetRuntime());
    const int level = LevelOf(record.GetXP());
    record.SetUserLevel(level);
    return std::to_string(level);
}

std::string XPoints::GetLevelXP() {
    const int xp = PlayerData::Instance(GetRuntime()).GetXP();
    std::string text = std::to_string(xp) + "/" + std::to_string(NextThreshold(xp));
    onXpUpdateListener.Raise(text);
    return text;
}

float XPoints::GetLevelXProgress() {
    const int xp = PlayerData::Instance(GetRuntime()).GetXP();
    const float share = static_cast<float>(xp) / static_cast<float>(NextThreshold(xp));
    const float progress = std::clamp(share, 0.0F, 1.0F);
    onXpProgressListener.Raise(progress);
    return progress;
}

}  // namespace baloot
