/*
 * Parses whole numbers strictly: once the blanks around it are trimmed, the entire text must be a
 * decimal number in range, or the result is nothing.
 */
#include "services/player/numbers.h"

#include <charconv>
#include <utility>

namespace baloot {

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    // For a blank text the search gives npos, and npos + 1 wraps to 0, which leaves it empty.
    text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
    // std::from_chars accepts a minus but no plus. "+5" loses its plus, while "+-5" keeps it and
    // is refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    const auto value = ParseInt64(text);
    if (!value || !std::in_range<int>(*value)) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace baloot
