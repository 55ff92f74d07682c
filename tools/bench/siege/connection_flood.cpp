#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/siege/crowds.h"

namespace siege {
namespace {

using namespace std::chrono_literals;

constexpr auto kHealthPeriod = 100ms;
constexpr auto kHealthPatience = 5s;

}  // namespace

ConnectionFloodResult RunConnectionFlood(const Target& target, const Addresses& addresses,
                                         const Origin& prober, const ConnectionFloodPlan& plan) {
    ConnectionFloodResult result;
    std::mutex mutex;
    const Clock::time_point end = Clock::now() + plan.length;
    {
        std::vector<std::jthread> flooders;
        for (std::size_t thread = 0; thread < plan.threads; ++thread) {
            flooders.emplace_back([&] {
                std::size_t connects = 0;
                std::size_t failed = 0;
                while (Clock::now() < end) {
                    try {
                        const support::BareSocket socket(
                            target.port, {.source = addresses[0], .longestWait = 1s});
                        ++connects;
                    } catch (const std::exception&) {
                        ++failed;
                    }
                }
                const std::scoped_lock lock(mutex);
                result.connects += connects;
                result.failed += failed;
            });
        }
        for (Clock::time_point next = Clock::now(); next < end; next += kHealthPeriod) {
            std::this_thread::sleep_until(next);
            const std::optional<Clock::duration> took = FetchHealth(prober, kHealthPatience);
            const std::scoped_lock lock(mutex);
            if (took) {
                result.health.push_back(*took);
            } else {
                ++result.healthFailures;
            }
        }
    }
    return result;
}

}  // namespace siege
