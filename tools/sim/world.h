#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/clock.h"
#include "engine/runtime/random.h"
#include "sim/device.h"
#include "sim/network.h"

namespace sim {

// Something that a simulation waited for or tried to do did not happen.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WorldOptions {
    std::uint64_t seed = 1;
    server::Config server{};
    // Width over height of every device's screen.
    float aspectRatio = 9.0F / 16;
    // Longer frames make a long simulation faster.
    float frameTime = 0.02F;
};

// Whole devices and the real server logic on one virtual clock. One seed gives one run. Worlds
// share nothing, so each thread may have its own.
class World {
public:
    explicit World(WorldOptions options = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new device whose app is started and has not had a frame yet. It lives as long as the world.
    Device& AddDevice(const baloot::Settings& settings = {});
    std::deque<Device>& Devices() { return devices; }
    Network& GetNetwork() { return network; }
    const WorldOptions& Options() const { return options; }
    // For a simulation's own choices.
    engine::Random& GetRandom() { return random; }

    const engine::Clock& GetClock() const { return clock; }
    // Seconds lived through since the world was made.
    double Now() const { return network.Now(); }
    // Moves the date of the server and of all devices without living through the time.
    void SkipDate(std::int64_t seconds);

    // One frame of the network and of every running device.
    void Step();
    void Advance(double seconds);
    // Steps until the condition holds; false when it still does not after `seconds`.
    bool RunUntil(const std::function<bool()>& condition, double seconds);
    // Like RunUntil, but throws a Failure that names what was waited for.
    void WaitUntil(const std::string& what, const std::function<bool()>& condition,
                   double seconds = Device::kPatience);

    // The errors that ended routines on any device. A sound run has none.
    std::vector<std::string> Failures() const;

private:
    WorldOptions options;
    engine::Random random;
    engine::ManualClock clock;
    Network network;
    std::deque<Device> devices;
};

}  // namespace sim
