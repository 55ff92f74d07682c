#pragma once

#include "core/rules/deal_play.h"
#include "core/rules/deal_result.h"

namespace baloot {

// The game ends when a team has this many game points.
inline constexpr int kWinningScore = 152;

// Scores a played deal.
DealResult PrepareDealResult(const Contract& contract, const DealTally& tally);

}  // namespace baloot
