#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using TimePoint = std::chrono::system_clock::time_point;

// The date and time of day. Waits go by frame time instead.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
};

class SystemClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// A clock that moves only when it is told to. It starts at 2026-01-01 12:00 UTC.
class ManualClock final : public Clock {
public:
    TimePoint Now() const override { return now; }
    void Set(TimePoint time) { now = time; }
    void Advance(double seconds) {
        now += std::chrono::round<TimePoint::duration>(std::chrono::duration<double>(seconds));
    }

private:
    TimePoint now{std::chrono::seconds(1'767'268'800)};
};

inline double SecondsBetween(TimePoint from, TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

// Both use the local time zone and a strftime pattern such as "%Y-%m-%d %H:%M:%S".
std::string FormatLocalTime(TimePoint time, const char* pattern);
std::optional<TimePoint> ParseLocalTime(std::string_view text, const char* pattern);

}  // namespace engine
