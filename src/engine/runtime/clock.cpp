/*
 * Turns times into local text and back through the C library, with a pattern that strftime and
 * strptime both read.
 */
#include "engine/runtime/clock.h"

#include <array>
#include <ctime>

namespace engine {

std::string FormatLocalTime(TimePoint time, const char* pattern) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm fields{};
    localtime_r(&seconds, &fields);
    std::array<char, 64> text{};
    // Text that does not fit in 64 bytes makes strftime return 0, which gives an empty string.
    return {text.data(), std::strftime(text.data(), text.size(), pattern, &fields)};
}

std::optional<TimePoint> ParseLocalTime(std::string_view text, const char* pattern) {
    const std::string terminated(text);
    std::tm fields{};
    const char* rest = strptime(terminated.c_str(), pattern, &fields);
    if (rest == nullptr || *rest != '\0') return std::nullopt;
    // Lets mktime work out whether daylight saving applies.
    fields.tm_isdst = -1;
    const std::chrono::seconds seconds(std::mktime(&fields));
    // Half the range, so that the difference of two times cannot overflow either.
    const auto limit = std::chrono::floor<std::chrono::seconds>(TimePoint::duration::max() / 2);
    // Refuses mktime's failure value of -1, along with times before 1970.
    if (seconds.count() < 0 || seconds > limit) return std::nullopt;
    return TimePoint(seconds);
}

}  // namespace engine
