/*
 * Drives the clock, the network and the devices in equal frames; Advance, RunUntil and WaitUntil
 * all come down to Step. In a frame the clock moves first, then the network, then the devices in
 * the order they were added.
 */
#include "sim/world.h"

#include <fmt/core.h>

#include <cmath>

#include "app/asset_folder.h"

namespace sim {
namespace {

server::Config WithAssets(server::Config config) {
    if (config.shareDirectory.empty()) config.shareDirectory = baloot::AssetFolder();
    return config;
}

}  // namespace

// The network is seeded with the first draw from random, so random has to stay declared ahead of
// it.
World::World(WorldOptions worldOptions)
    : options(std::move(worldOptions)),
      random(options.seed),
      network(random.Bits(), WithAssets(options.server)) {
    clock.Set(engine::TimePoint(std::chrono::seconds(Network::kStartTime)));
}

Device& World::AddDevice(const baloot::Settings& settings) {
    // A deque that grows at its end keeps its elements in place, so references handed out earlier
    // stay valid.
    return devices.emplace_back(*this, settings);
}

void World::SkipDate(std::int64_t seconds) {
    network.SkipDate(seconds);
    clock.Advance(static_cast<double>(seconds));
}

void World::Step() {
    clock.Advance(options.frameTime);
    network.Advance(options.frameTime);
    for (Device& device : devices) device.RunFrame(options.frameTime);
}

void World::Advance(double seconds) {
    // At a frame time of 0.02 s, 1 s makes 50 frames and 0.005 s rounds to none.
    for (long frames = std::lround(seconds / options.frameTime); frames > 0; --frames) Step();
}

bool World::RunUntil(const std::function<bool()>& condition, double seconds) {
    const double deadline = Now() + seconds;
    // The condition is tested before the deadline, so one that already holds costs no step and one
    // that comes true in the last frame still counts.
    while (!condition()) {
        if (Now() >= deadline) return false;
        Step();
    }
    return true;
}

void World::WaitUntil(const std::string& what, const std::function<bool()>& condition,
                      double seconds) {
    if (RunUntil(condition, seconds)) return;
    std::string report = fmt::format("waited {} s in vain for {}", seconds, what);
    for (const Device& device : devices) report += "; a device shows " + device.Describe();
    for (const std::string& failure : Failures()) report += "; a routine failed: " + failure;
    throw Failure(report);
}

std::vector<std::string> World::Failures() const {
    std::vector<std::string> all;
    for (const Device& device : devices) {
        all.insert(all.end(), device.Failures().begin(), device.Failures().end());
    }
    return all;
}

}  // namespace sim
