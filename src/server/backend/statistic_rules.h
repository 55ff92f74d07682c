#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/backend.h"

namespace server {

// The level that the app shows for these experience points: 0 below zero, then 1 to 48.
std::int32_t LevelOf(std::int32_t xp);

// What to store for the statistics that a player posted: those, and "LEVEL" wherever "XP" is
// among them. Nothing when one of them is not a player's to write, or is named twice.
std::optional<std::vector<protocol::Statistic>> StatisticsToStore(
    const std::vector<protocol::Statistic>& posted);

// What a new account starts with.
std::vector<protocol::Statistic> FirstDayStatistics(const protocol::TextMap& titleData);

}  // namespace server
