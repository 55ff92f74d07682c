/*
 * Turns posted statistics into the list to store and builds a new account's first values. Both
 * paths take LEVEL from LevelOf, so it follows XP and is not accepted from a player.
 */
#include "server/backend/statistic_rules.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace server {
namespace {

using protocol::Statistic;

constexpr std::string_view kWritableStatistics[] = {"XP",      "MATCHES",  "WINS",
                                                    "BALANCE", "EARNINGS", "PERSISTENT"};
// Caps the loop in LevelOf, which reaches 48 at XpToLeave(47), 1,198,500 points.
constexpr std::int32_t kHighestLevel = 48;
constexpr std::int32_t kFallbackBalance = 4000;

// Total points since the start, not since the last level: 0 for level 0, 2500 for level 1, 6000
// for level 2.
constexpr std::int32_t XpToLeave(std::int32_t level) {
    return 2500 * level + 500 * level * (level - 1);
}

// The app reads the same text, with the same fallback.
std::int32_t StartingBalance(const protocol::TextMap& titleData) {
    const auto found = titleData.find("initialVirtualCurrency");
    if (found == titleData.end()) return kFallbackBalance;
    std::istringstream text(found->second);
    std::int32_t balance = 0;
    std::string rest;
    // Text left after the number, as in "4000x", or a number too large for 32 bits gives the
    // fallback; trailing spaces do not.
    return (text >> balance) && !(text >> rest) ? balance : kFallbackBalance;
}

}  // namespace

std::int32_t LevelOf(std::int32_t xp) {
    // Zero points already leave level 0, so 0 gives 1, 5999 gives 2 and 6000 gives 3.
    std::int32_t level = 0;
    while (level < kHighestLevel && xp >= XpToLeave(level)) ++level;
    return level;
}

std::optional<std::vector<Statistic>> StatisticsToStore(const std::vector<Statistic>& posted) {
    std::vector<Statistic> stored;
    for (const Statistic& statistic : posted) {
        // One bad entry refuses the whole post, while an empty post gives an empty list.
        if (std::ranges::count(kWritableStatistics, statistic.name) == 0 ||
            std::ranges::count(stored, statistic.name, &Statistic::name) != 0) {
            return std::nullopt;
        }
        stored.push_back(statistic);
        if (statistic.name == "XP") stored.push_back({"LEVEL", LevelOf(statistic.value)});
    }
    return stored;
}

std::vector<Statistic> FirstDayStatistics(const protocol::TextMap& titleData) {
    return {{"BALANCE", StartingBalance(titleData)}, {"XP", 0}, {"LEVEL", LevelOf(0)}, {"WINS", 0}};
}

}  // namespace server
