/*
 * Converts between the engine's time points and the decimal serials of the record by shifting
 * between two epochs in 100-nanosecond ticks.
 */
#include "services/player/stored_date.h"

#include "services/player/numbers.h"

namespace baloot {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;
constexpr std::int64_t kTickMask = kUtcKind - 1;
constexpr Ticks kClockEpoch{621'355'968'000'000'000};
// Half of the clock's range, so that differences between dates cannot overflow either.
constexpr Ticks kFarthest =
    std::chrono::duration_cast<Ticks>(engine::TimePoint::duration::max()) / 2;

}  // namespace

std::string ToStoredDate(engine::TimePoint time) {
    const Ticks ticks = kClockEpoch + std::chrono::floor<Ticks>(time.time_since_epoch());
    return std::to_string(ticks.count() | kUtcKind);
}

std::optional<engine::TimePoint> FromStoredDate(std::string_view text) {
    const auto serial = ParseInt64(text);
    if (!serial) return std::nullopt;
    // The mask clears both top bits, the sign among them, so a negative serial yields its ticks as
    // well.
    const Ticks sinceEpoch = Ticks(*serial & kTickMask) - kClockEpoch;
    // Checked while still in ticks, as the conversion to the clock's own unit below could
    // overflow.
    if (std::chrono::abs(sinceEpoch) > kFarthest) return std::nullopt;
    return engine::TimePoint(sinceEpoch);
}

}  // namespace baloot
