#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <vector>

namespace engine {

inline constexpr std::size_t kNoMatch = std::numeric_limits<std::size_t>::max();

// Lines up the items of the last frame with those of the next in the order of both, as far as
// `alike(last, next)` finds them to show the same. Answers, for each item of the next frame, the
// index of its match in the last, or kNoMatch for an item that is new. An item of the last frame
// that nothing matches is gone.
//
// It looks a few items ahead in either frame for one that was added, removed or changed, and
// takes what it finds first, so it does not always find the most matches. Fewer matches cost only
// more drawing.
std::vector<std::size_t> MatchItems(std::size_t lastCount, std::size_t nextCount,
                                    const std::function<bool(std::size_t, std::size_t)>& alike);

}  // namespace engine
