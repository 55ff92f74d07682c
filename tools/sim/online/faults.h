#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/runtime/random.h"

namespace sim {

class Device;
class OnlinePlayer;
class World;

// Makes trouble for a world's devices, from a seed: at any time, and more often in match-making
// and around the end of the game. It strikes one device, the master, several or all at once.
class Faults {
public:
    // There is one player for each of the world's devices. Both must outlive this.
    Faults(World& world, std::deque<OnlinePlayer>& players, std::uint64_t seed);

    // Call after every step of the world.
    void Step();

    // When the device's last fault ended, or will end; infinite once it is switched off for good.
    double HealthySince(std::size_t index) const { return victims[index].healthySince; }

private:
    enum class Kind { Delay, Stutter, Freeze, Drop, SilentDrop, Outage, Restart, WalkAway, Vanish };

    struct Victim {
        Device& device;
        OnlinePlayer& player;
        double healthySince = 0;
        std::function<void()> recover{};
        // While this is above 0 the app gets only one frame in so many seconds.
        float stutter = 0;
        double nextFrame = 0;
    };

    Kind ChooseKind();
    bool IsDelicateMoment() const;
    void StrikeSome();
    void Strike(Victim& victim, Kind kind);
    void Restart(Victim& victim);
    void RecoverAfter(Victim& victim, float seconds, std::function<void()> recover);
    float ChooseAbsence();

    World& world;
    engine::Random random;
    std::vector<Victim> victims;
    float meanInterval;
    int delicateStrikesLeft;
};

}  // namespace sim
