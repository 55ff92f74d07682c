#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/clock.h"

// A date is stored as one signed 64-bit number in decimal. Its low 62 bits count 100-nanosecond
// ticks since 0001-01-01 00:00 UTC; its top two say whether the date was a local or a UTC time.
namespace baloot {

std::string ToStoredDate(engine::TimePoint time);
// Nothing for other text, and for a date beyond the clock's range.
std::optional<engine::TimePoint> FromStoredDate(std::string_view text);

}  // namespace baloot
