#pragma once

#include <algorithm>
#include <chrono>

#include "server/config.h"

namespace server {

// A leaky bucket: use fills it and time drains it.
class RateLimiter {
public:
    // Whether `amount` more, `elapsed` after the previous use, stays within the rate.
    bool Admit(const Rate& rate, std::chrono::duration<double> elapsed, double amount) {
        level = std::max(0.0, level - rate.perSecond * elapsed.count()) + amount;
        return level <= rate.burst;
    }

private:
    double level = 0;
};

}  // namespace server
