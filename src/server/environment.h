#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

// Time and chance, the only things that the server's logic takes from outside. The storage worker
// uses it beside the relay's thread, so the system's is safe to use from any thread.
class Environment {
public:
    virtual ~Environment() = default;

    // Only moves forward, from an arbitrary start.
    virtual std::chrono::milliseconds Uptime() const = 0;
    // Seconds since 1970, UTC.
    virtual std::int64_t UnixTime() const = 0;
    virtual std::string RandomBytes(std::size_t count) = 0;
};

// A number from 0 to bound - 1, from the environment's random bytes. The bound must be positive.
std::uint64_t RandomBelow(Environment& environment, std::uint64_t bound);

// The machine's clocks and its cryptographic random source.
class SystemEnvironment final : public Environment {
public:
    std::chrono::milliseconds Uptime() const override;
    std::int64_t UnixTime() const override;
    std::string RandomBytes(std::size_t count) override;
};

}  // namespace server
