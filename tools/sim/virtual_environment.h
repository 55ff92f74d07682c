/*
 * Keeps two times for a server: the seconds lived through, which Advance adds to, and a start
 * date, which SkipDate moves without touching the uptime. Random bytes come from a seeded
 * generator, so the same calls give the same bytes again.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "server/environment.h"

namespace sim {

// A server's clock and chance, moved by hand and drawn from a seed.
class VirtualEnvironment final : public server::Environment {
public:
    VirtualEnvironment(std::uint64_t seed, std::int64_t startTime)
        : generator(seed), startTime(startTime) {}

    void Advance(double seconds) { now += seconds; }
    void SkipDate(std::int64_t seconds) { startTime += seconds; }
    double Now() const { return now; }

    std::chrono::milliseconds Uptime() const override {
        // Rounding absorbs the error of summed frame times: 0.9999999 s counts as 1000 ms, so
        // UnixTime reaches the full second too.
        return std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(now));
    }

    std::int64_t UnixTime() const override {
        return startTime + std::chrono::floor<std::chrono::seconds>(Uptime()).count();
    }

    std::string RandomBytes(std::size_t count) override {
        std::string bytes(count, '\0');
        for (char& byte : bytes) byte = static_cast<char>(generator());
        return bytes;
    }

private:
    std::mt19937_64 generator;
    std::int64_t startTime;
    double now = 0;
};

}  // namespace sim
