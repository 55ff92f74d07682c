/*
 * Works out the wait left from the server's time and counts it down for display; the countdown
 * itself never opens the gate.
 */
#include "screens/lobby/reward_gate.h"

#include <fmt/core.h>

#include <algorithm>

namespace baloot {

void RewardGate::Judge(engine::TimePoint serverTime, engine::TimePoint lastTaken, double interval) {
    // With an interval of 3600 and 600 seconds passed, 3000 are left.
    totalWaitTimeLeft = interval - engine::SecondsBetween(lastTaken, serverTime);
    open = totalWaitTimeLeft <= 0;
}

void RewardGate::Take(double interval) {
    open = false;
    totalWaitTimeLeft = interval;
}

bool RewardGate::CountDown(double elapsed) {
    if (totalWaitTimeLeft <= 0) return false;
    totalWaitTimeLeft -= elapsed;
    return true;
}

std::string RewardGate::CountdownText() const {
    // 93784.9 seconds become 93784; less one day that is 7384, shown as 02:03:04.
    const std::chrono::seconds left(static_cast<long>(std::max(totalWaitTimeLeft, 0.0)));
    const std::chrono::hh_mm_ss time(left % std::chrono::days(1));
    return fmt::format("{:02}:{:02}:{:02}", time.hours().count(), time.minutes().count(),
                       time.seconds().count());
}

}  // namespace baloot
