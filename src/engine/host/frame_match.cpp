/*
 * Walks both lists with one forward-only cursor each, pairing like items and, at a mismatch,
 * skipping the shorter run that brings them back in step, so matches never cross.
 */
#include "engine/host/frame_match.h"

#include <optional>

namespace engine {
namespace {

constexpr std::size_t kLookAhead = 16;

// The least step from `from` within `count` at which `matches` holds.
template <class Matches>
std::optional<std::size_t> StepTo(std::size_t from, std::size_t count, Matches matches) {
    for (std::size_t step = 1; step <= kLookAhead && from + step < count; ++step) {
        if (matches(from + step)) return step;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::size_t> MatchItems(std::size_t lastCount, std::size_t nextCount,
                                    const std::function<bool(std::size_t, std::size_t)>& alike) {
    std::vector<std::size_t> matches(nextCount, kNoMatch);
    std::size_t last = 0;
    std::size_t next = 0;
    while (last < lastCount && next < nextCount) {
        if (alike(last, next)) {
            matches[next++] = last++;
            continue;
        }
        const auto gone = StepTo(last, lastCount, [&](std::size_t i) { return alike(i, next); });
        const auto added = StepTo(next, nextCount, [&](std::size_t i) { return alike(last, i); });
        // From A B C to B C, A against B gives gone 1 and no added, so A is passed; a tie counts
        // as removal.
        if (gone && (!added || *gone <= *added)) {
            last += *gone;
        } else if (added) {
            next += *added;
        } else {
            // Neither turned up within reach, so both are passed and the next item keeps kNoMatch.
            ++last;
            ++next;
        }
    }
    return matches;
}

}  // namespace engine
