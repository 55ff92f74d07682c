#pragma once

#include <string>

#include "engine/runtime/clock.h"

namespace baloot {

// Lets a reward be taken once in an interval. Only the server's time opens it: the countdown that
// runs in between is for show, so that a device's own clock earns nothing. Times are in seconds.
class RewardGate {
public:
    void Judge(engine::TimePoint serverTime, engine::TimePoint lastTaken, double interval);
    bool IsOpen() const { return open; }
    bool IsWaiting() const { return totalWaitTimeLeft > 0; }
    // Closes the gate for a whole interval.
    void Take(double interval);

    // False, and nothing changes, once the countdown has run out.
    bool CountDown(double elapsed);
    // "HH:MM:SS", without whole days.
    std::string CountdownText() const;

private:
    bool open = false;
    double totalWaitTimeLeft = 0;
};

}  // namespace baloot
