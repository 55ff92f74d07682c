/*
 * Disturbs an online game at random moments drawn from a seed. Step, meant for every frame, first
 * serves stuttering devices and recoveries that are due, then rolls for a new strike; a strike
 * picks some devices and a kind of trouble for each. Trouble that lasts leaves a recovery function
 * in its victim, and a victim that has one waiting is spared until it has run. Closures and the
 * log both rely on the victims staying where the constructor put them.
 */
#include "sim/online/faults.h"

#include <algorithm>
#include <limits>

#include "core/flow/game_manager.h"
#include "engine/runtime/log.h"
#include "services/online/network_manager.h"
#include "sim/online/online_player.h"
#include "sim/world.h"

namespace sim {
namespace {

using baloot::NetworkManager;
using baloot::Screens;

// The mean seconds between faults: a game's own lies between the first two.
constexpr float kShortestInterval = 20;
constexpr float kLongestInterval = 200;
// A second, faster roll that counts only at delicate moments, until the game's budget of such
// strikes is used up.
constexpr float kDelicateInterval = 12;
constexpr int kMostDelicateStrikes = 8;

constexpr float kLongestDelay = 1.5F;
constexpr float kLongestStutter = 1;
constexpr float kLongestSpell = 20;

NetworkManager& NetworkOf(const Device& device) {
    return device.Get<NetworkManager>();
}

}  // namespace

// Pairs players with devices by position, so the world must already hold a device for each player,
// in the same order.
Faults::Faults(World& world, std::deque<OnlinePlayer>& players, std::uint64_t seed)
    : world(world),
      random(seed),
      meanInterval(random.Between(kShortestInterval, kLongestInterval)),
      delicateStrikesLeft(random.Next(0, kMostDelicateStrikes + 1)) {
    for (OnlinePlayer& player : players)
        victims.push_back({world.Devices()[victims.size()], player});
}

void Faults::Step() {
    const double now = world.Now();
    for (Victim& victim : victims) {
        if (victim.stutter > 0) {
            // The device is let go for one step whenever its next frame is due: with a stutter of
            // 0.5 s it runs at 10.0, then is paused until 10.5.
            victim.device.SetPaused(now < victim.nextFrame);
            if (now >= victim.nextFrame) victim.nextFrame = now + victim.stutter;
        }
        // The function is taken out before it is called, so the victim already counts as free
        // while it recovers.
        if (victim.recover && now >= victim.healthySince) std::exchange(victim.recover, {})();
    }

    const float frame = world.Options().frameTime;
    // Dividing by the mean makes the rate independent of the frame time: frames of 0.05 s and a
    // mean of 100 s give 0.0005 a frame, or one strike in about 2000 frames.
    if (random.Chance(frame / meanInterval)) {
        StrikeSome();
    } else if (random.Chance(frame / kDelicateInterval) && delicateStrikesLeft > 0 &&
               IsDelicateMoment()) {
        --delicateStrikesLeft;
        StrikeSome();
    }
}

Faults::Kind Faults::ChooseKind() {
    constexpr std::pair<Kind, float> kShares[] = {
        {Kind::Vanish, 0.005F},    {Kind::WalkAway, 0.01F}, {Kind::Delay, 0.15F},
        {Kind::Stutter, 0.08F},    {Kind::Freeze, 0.1F},    {Kind::Drop, 0.15F},
        {Kind::SilentDrop, 0.15F}, {Kind::Outage, 0.12F},
    };
    // Each share is taken off until the draw falls below zero. A draw of 0.2 becomes 0.195, 0.185,
    // 0.035 and then -0.045, which is Stutter. The shares add up to 0.765, and the rest goes to
    // Restart.
    float draw = random.Between(0, 1);
    for (const auto& [kind, share] : kShares) {
        draw -= share;
        if (draw < 0) return kind;
    }
    return Kind::Restart;
}

// Coins change hands in match-making and at the end.
bool Faults::IsDelicateMoment() const {
    return std::ranges::any_of(victims, [](const Victim& victim) {
        const Device& device = victim.device;
        return device.IsShown(Screens::MATCHMAKER) ||
               (device.IsShown(Screens::GAME) &&
                baloot::GameManager::Instance(device.GetRuntime()).IsGameOver());
    });
}

void Faults::StrikeSome() {
    enum class Target { One, Master, Several, Everybody, Count };
    const auto target = static_cast<Target>(random.Next(0, static_cast<int>(Target::Count)));
    // May point at a victim that is down or still recovering; a strike at that one then hits
    // nobody.
    const Victim* one = &victims[random.Next(0, static_cast<int>(victims.size()))];
    const bool alike = random.Chance(0.5F);
    const Kind common = ChooseKind();

    for (Victim& victim : victims) {
        // Also guards the question about the master below, which reaches into the running app.
        if (victim.recover || !victim.device.IsRunning()) continue;
        const bool isHit = target == Target::Everybody ||
                           (target == Target::One && &victim == one) ||
                           (target == Target::Several && random.Chance(0.5F)) ||
                           (target == Target::Master && NetworkOf(victim.device).IsMasterClient());
        if (isHit) Strike(victim, alike ? common : ChooseKind());
    }
}

void Faults::Strike(Victim& victim, Kind kind) {
    // Indexed by the value of the kind, so the names must keep the order of the enum.
    constexpr const char* kNames[] = {"delay",  "stutter", "freeze",    "drop",  "silent drop",
                                      "outage", "restart", "walk away", "vanish"};
    engine::LogInfo("{:.1f} s: device {}: {}", world.Now(), &victim - victims.data(),
                    kNames[static_cast<int>(kind)]);
    Device& device = victim.device;
    switch (kind) {
        case Kind::Delay:
            // The product of two draws favours short delays, up to 1.5 s. Nothing is left to
            // recover, so the delay lasts until another one replaces it.
            return device.Port().SetDelay(random.Between(0, 1) * random.Between(0, kLongestDelay));
        case Kind::Stutter:
            victim.stutter = random.Between(world.Options().frameTime, kLongestStutter);
            return RecoverAfter(victim, random.Between(0, kLongestSpell), [&victim] {
                victim.stutter = 0;
                victim.device.SetPaused(false);
            });
        case Kind::Freeze:
            device.SetPaused(true);
            return RecoverAfter(victim, random.Between(0, kLongestSpell),
                                [&device] { device.SetPaused(false); });
        case Kind::Drop:
            // Over as soon as it has happened: with no recovery waiting, the device may be struck
            // again at once.
            victim.healthySince = world.Now();
            return device.Port().Drop();
        case Kind::SilentDrop:
            victim.healthySince = world.Now();
            return device.Port().DropSilently();
        case Kind::Outage:
            device.Port().SetOffline(true);
            return RecoverAfter(victim, ChooseAbsence(),
                                [&device] { device.Port().SetOffline(false); });
        case Kind::Restart:
            return Restart(victim);
        case Kind::WalkAway:
            return victim.player.WalkAway();
        case Kind::Vanish:
            // The device is gone for good. It has no recovery, and later strikes pass it over
            // because it no longer runs.
            victim.healthySince = std::numeric_limits<double>::infinity();
            device.Port().SetOffline(true);
            return device.Kill();
    }
}

// The server may or may not notice, and the app may come up before the network does.
void Faults::Restart(Victim& victim) {
    Device& device = victim.device;
    const bool offline = random.Chance(0.4F);
    // Set before the kill, so that in the offline case the connections are already silenced when
    // the app goes.
    device.Port().SetOffline(offline);
    device.Kill();
    // Half of the offline restarts, a fifth of all, come up while there is still no network.
    if (offline && random.Chance(0.5F)) device.Start();
    RecoverAfter(victim, ChooseAbsence(), [&device] {
        device.Port().SetOffline(false);
        device.Start();
    });
}

// Replaces any function still waiting, which is why StrikeSome skips victims that have one. The
// call comes from the first Step at or after the time set here.
void Faults::RecoverAfter(Victim& victim, float seconds, std::function<void()> recover) {
    victim.healthySince = world.Now() + seconds;
    victim.recover = std::move(recover);
}

// Mostly a moment, sometimes long enough for a replay, and rarely beyond the time to live.
float Faults::ChooseAbsence() {
    // Six in ten last under 10 s, a third up to a minute, and the remaining 7 in 100 up to 330 s.
    const float draw = random.Between(0, 1);
    if (draw < 0.6F) return random.Between(0, 10);
    if (draw < 0.93F) return random.Between(10, 60);
    return random.Between(60, 330);
}

}  // namespace sim
