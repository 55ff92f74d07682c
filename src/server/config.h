#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "protocol/calls.h"

namespace server {

// A steady rate with room for bursts. A connection that exceeds it is closed.
struct Rate {
    double perSecond = 0;
    double burst = 0;
};

struct Config {
    // The tunables that every app reads at login.
    protocol::TextMap titleData = {
        {"initialVirtualCurrency", "4000"}, {"dailyRewardInterval", "86400"},
        {"dailyRewardedVideoLimit", "10"},  {"localWaitTimeLimit", "15"},
        {"serverWaitTimeLimit", "20"},
    };

    // The folder that holds avatars/ and pages/. Without one, only /health is served.
    std::string shareDirectory;

    std::chrono::seconds tokenLifetime = std::chrono::days(7);
    std::size_t maxConnections = 65'536;
    Rate messageRate = {.perSecond = 100, .burst = 500};
    Rate byteRate = {.perSecond = 256 * 1024, .burst = 2048 * 1024};
};

}  // namespace server
