#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

// Time and chance, the only things that the server's logic takes from outside.
class Environment {
public:
    virtual ~Environment() = default;

    // Only moves forward, from an arbitrary start.
    virtual std::chrono::milliseconds Uptime() const = 0;
    // Seconds since 1970, UTC.
    virtual std::int64_t UnixTime() const = 0;
    virtual std::string RandomBytes(std::size_t count) = 0;
};

// The machine's clocks and its cryptographic random source.
class SystemEnvironment final : public Environment {
public:
    std::chrono::milliseconds Uptime() const override;
    std::int64_t UnixTime() const override;
    std::string RandomBytes(std::size_t count) override;
};

}  // namespace server
