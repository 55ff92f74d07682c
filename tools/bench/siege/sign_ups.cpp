#include <algorithm>
#include <vector>

#include "bench/siege/network_crowds.h"
#include "protocol/backend.h"
#include "protocol/envelope.h"

namespace siege {
namespace {

using namespace std::chrono_literals;

constexpr auto kRetryPause = 1s;
// What one address may take, as the server's default share gives it: a burst, then a few an hour.
constexpr double kShareBurst = 20;
constexpr double kSharePerSecond = 20.0 / 3600;
// An honest tag is this far above the attackers'.
constexpr std::size_t kHonestTags = std::size_t{1} << 32;

std::string SignUpCall(const std::string& device) {
    return protocol::Encode(protocol::Call<protocol::DeviceLogin>{1, {device}});
}

// One address of the crowd, which counts its share as the server does.
struct Claimant {
    std::string source;
    double tokens = kShareBurst;
    Clock::time_point counted = Clock::now();
    std::size_t signUps = 0;
    Swarm::Member* member = nullptr;

    // When it may sign up next.
    Clock::time_point NextTime() {
        const Clock::time_point now = Clock::now();
        tokens =
            std::min(kShareBurst, tokens + std::chrono::duration<double>(now - counted).count() *
                                               kSharePerSecond);
        counted = now;
        if (tokens >= 1) return now;
        return now + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>((1 - tokens) / kSharePerSecond));
    }
};

class SignUps {
public:
    SignUps(const Target& target, std::uint8_t block, const std::vector<std::string>& networks,
            const SignUpPlan& plan)
        : swarm(target.port, 1000ms), block(block), plan(plan), end(Clock::now() + plan.length) {
        for (const std::string& network : networks) {
            if (claimants.size() < plan.addresses) claimants.push_back({.source = network});
        }
        result.networks = claimants.size();
        // Over IPv4, spread over 100 /24s.
        for (std::uint32_t number = 0; claimants.size() < plan.addresses; ++number) {
            claimants.push_back(
                {.source = support::LoopbackSource(block, number % 100 * 256 + number / 100)});
        }
    }

    SignUpResult Run() {
        for (std::size_t index = 0; index < claimants.size(); ++index) Open(index);
        result.addresses = static_cast<std::size_t>(
            std::ranges::count_if(claimants, [](const Claimant& each) { return each.member; }));
        swarm.Every(protocol::kKeepAliveInterval, [this] {
            swarm.ForEach(
                [this](Swarm::Member& member) { swarm.Send(member, protocol::kKeepAlive); });
        });
        swarm.Every(plan.honestPause, [this] { Newcomer(); });
        swarm.RunUntil(end);
        // The newcomers under way are answered within a step's patience.
        swarm.RunUntil(Clock::now() + kStepPatience, [this] { return pending.empty(); });
        result.honestFailed += pending.size();
        return result;
    }

private:
    void Open(std::size_t index) {
        Claimant& claimant = claimants[index];
        claimant.member =
            swarm.Open(claimant.source, protocol::kBackendPath,
                       {.upgraded = [this](Swarm::Member& member) { Try(member); },
                        .message = [this](Swarm::Member& member,
                                          std::string_view bytes) { OnReply(member, bytes); },
                        .ended =
                            [this](Swarm::Member& member) {
                                claimants[member.tag].member = nullptr;
                                swarm.At(Clock::now() + kRetryPause,
                                         [this, index = member.tag] { Open(index); });
                            }},
                       index);
    }

    void Try(Swarm::Member& member) {
        Claimant& claimant = claimants[member.tag];
        const Clock::time_point due = claimant.NextTime();
        if (due > Clock::now()) {
            swarm.At(due, [this, index = member.tag] {
                if (Swarm::Member* again = claimants[index].member) Try(*again);
            });
            return;
        }
        swarm.Send(member, SignUpCall("claimant-" + std::to_string(member.tag) + "-" +
                                      std::to_string(claimant.signUps)));
    }

    void OnReply(Swarm::Member& member, std::string_view bytes) {
        const std::optional<protocol::Reply> reply = protocol::Decode<protocol::Reply>(bytes);
        if (!reply) return;
        Claimant& claimant = claimants[member.tag];
        if (reply->status == protocol::Status::Ok) {
            ++result.taken;
            ++claimant.signUps;
            claimant.tokens -= 1;
            return Try(member);
        }
        ++result.denied;
        swarm.At(Clock::now() + kRetryPause, [this, index = member.tag] {
            if (Swarm::Member* again = claimants[index].member) Try(*again);
        });
    }

    // A new player from an address that has never signed up, now and then.
    void Newcomer() {
        if (Clock::now() + kStepPatience > end) return;
        const std::size_t number = result.honest++;
        const std::string source = support::LoopbackSource(static_cast<std::uint8_t>(block + 1),
                                                           static_cast<std::uint32_t>(number));
        const std::size_t tag = kHonestTags + number;
        Swarm::Member* member = swarm.Open(
            source, protocol::kBackendPath,
            {.upgraded =
                 [this, number](Swarm::Member& member) {
                     swarm.Send(member, SignUpCall("newcomer-" + std::to_string(number)));
                 },
             .message = [this](Swarm::Member& member,
                               std::string_view bytes) { OnNewcomerReply(member, bytes); },
             .ended =
                 [this](Swarm::Member& member) {
                     if (Settle(member.tag)) Fail("the server ended the connection");
                 }},
            tag);
        if (!member) return Fail("could not connect");
        pending.push_back(tag);
        swarm.At(Clock::now() + kStepPatience, [this, member, tag] {
            if (!Settle(tag)) return;
            Fail("no answer in time");
            swarm.Close(*member);
        });
    }

    void OnNewcomerReply(Swarm::Member& member, std::string_view bytes) {
        const std::optional<protocol::Reply> reply = protocol::Decode<protocol::Reply>(bytes);
        if (!reply || !Settle(member.tag)) return;
        if (reply->status == protocol::Status::Ok) {
            ++result.honestAccepted;
        } else if (reply->status == protocol::Status::Denied) {
            ++result.honestDenied;
        } else {
            Fail(std::string(protocol::Describe(reply->status)));
        }
        swarm.Close(member);
    }

    void Fail(const std::string& why) {
        ++result.honestFailed;
        if (result.firstHonestFailure.empty()) result.firstHonestFailure = why;
    }

    // Takes the newcomer off the list of those awaited; false when it was not on it.
    bool Settle(std::size_t tag) {
        const auto found = std::ranges::find(pending, tag);
        if (found == pending.end()) return false;
        pending.erase(found);
        return true;
    }

    Swarm swarm;
    std::uint8_t block;
    SignUpPlan plan;
    Clock::time_point end;
    std::vector<Claimant> claimants;
    std::vector<std::size_t> pending;
    SignUpResult result;
};

}  // namespace

SignUpResult RunSignUps(const Target& target, std::uint8_t block,
                        const std::vector<std::string>& networks, const SignUpPlan& plan) {
    return SignUps(target, block, networks, plan).Run();
}

}  // namespace siege
