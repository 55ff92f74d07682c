#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace baloot {

// The counters of the record stop at the ends of their range instead of wrapping round.
constexpr int SaturatingAdd(int counter, std::int64_t change) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(
        std::clamp<std::int64_t>(counter + change, Limits::min(), Limits::max()));
}

// Reads an optional sign and decimal digits, with blanks allowed around them.
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

}  // namespace baloot
