/*
 * Adds up experience over a game and derives level and progress from the total in PlayerData.
 * Deals and projects move totalXPoints up or down, and FinalXPPoints then turns it into a bounded
 * award, adds that to the record and raises both listeners. The award stays in totalXPoints, so
 * ResetTotalXPoints has to come before the next game's first deal.
 */
#include "services/player/xpoints.h"

#include <algorithm>

#include "services/player/player_data.h"

namespace baloot {
namespace {

constexpr int xpRoundWin = 5;
constexpr int xpRoundLoose = 10;
constexpr int xpLastHand = 10;
constexpr int xpAllHand = 70;
constexpr int xp2x = 50;
constexpr int xp3x = 100;
constexpr int xp4x = 150;
constexpr int xpGahwa = 200;

constexpr int xpValidProj = 50;
constexpr int xpInvalidProj = 50;
constexpr int xpShortProj = 25;
constexpr int xpIgnoreProj = 50;

constexpr int xpGameWin = 50;
constexpr int xpGameLoose = 100;
constexpr int xpMinimum = 50;
constexpr int xpMaximum = 250;
constexpr int kBoostFactor = 4;

constexpr int When(bool earned, int points) {
    return earned ? points : 0;
}

// Each side wins or loses the points of the raises that are its own to call.
int PointsOfDeal(const DealOutcome& deal) {
    // A won deal with bid, X3 and lastHand gives 100 + 5 + 10 = 115. Won without the bid, with X2
    // and lastHand, it gives 50 + 2 * 15 = 80. Lost with bid and X3, it costs 100 + 10 = 110.
    const int raises = deal.bid ? When(deal.X3, xp3x) + When(deal.Gahwa, xpGahwa)
                                : When(deal.X2, xp2x) + When(deal.X4, xp4x);
    if (!deal.win) return -raises - When(deal.bid, xpRoundLoose);
    const int play = xpRoundWin + When(deal.lastHand, xpLastHand) + When(deal.allHand, xpAllHand);
    return raises + (deal.bid ? play : 2 * play);
}

// The points at which a level ends: 2500 for the first, and each is 1000 longer than the last.
constexpr int Threshold(int level) {
    // Levels 1, 2 and 3 end at 2500, 6000 and 10500.
    return 2500 * level + 500 * level * (level - 1);
}

// The first level whose end is not reached, or `highest`.
int LevelOf(int xp, int highest) {
    // Threshold(0) is 0, so 0 points already give level 1 and level 0 is left to negative totals.
    // Reaching an end moves on: 2499 is level 1, 2500 is level 2.
    int level = 0;
    while (level < highest && xp >= Threshold(level)) ++level;
    return level;
}

// Past the last level there is one more threshold to work towards.
int NextThreshold(int xp) {
    // The lower bound of 1 keeps the result at 2500 or more, since GetLevelXProgress divides by it
    // and Threshold(0) is 0.
    return Threshold(std::max(LevelOf(xp, XPoints::kLastLevel + 1), 1));
}

}  // namespace

void XPoints::GameRoundXPPoints(const DealOutcome& deal) {
    totalXPoints += PointsOfDeal(deal);
}

void XPoints::ProjectsXPPoints(bool invalid, bool under, bool ignored) {
    // The first case that holds decides: an ignored project costs 50 even if it is also invalid,
    // and `under` matters just for a valid one, which then earns 50 - 25 = 25.
    if (ignored) {
        totalXPoints -= xpIgnoreProj;
    } else if (invalid) {
        totalXPoints -= xpInvalidProj;
    } else {
        totalXPoints += xpValidProj - When(under, xpShortProj);
    }
}

void XPoints::FinalXPPoints(bool win) {
    const int earned = totalXPoints + (win ? xpGameWin : -xpGameLoose);
    // The boost comes after the clamp, so awards run from 50 to 250, or from 200 to 1000 when
    // boosted. A lost game with nothing collected comes to -100 and still awards 50.
    totalXPoints = std::clamp(earned, xpMinimum, xpMaximum) * (boostXP ? kBoostFactor : 1);
    PlayerData& record = PlayerData::Instance(GetRuntime());
    record.SetXP(SaturatingAdd(record.GetXP(), totalXPoints));
    // Both are called for the events they raise, and after SetXP so that listeners get the new
    // total.
    GetLevelXProgress();
    GetLevelXP();
}

std::string XPoints::GetLevel() {
    PlayerData& record = PlayerData::Instance(GetRuntime());
    const int level = LevelOf(record.GetXP(), kLastLevel);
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
