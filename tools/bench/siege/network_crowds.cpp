#include "bench/siege/network_crowds.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>

#include "bench/siege/loopback_networks.h"

namespace siege {
namespace {

using namespace std::chrono_literals;

// Each crowd's addresses are 127.N.x.y; the honest players' are 127.N.200.y beside them, in a /24
// of their own.
constexpr std::uint8_t kRotationBlock = 60;
constexpr std::uint8_t kRotationOverNetworksBlock = 61;
constexpr std::uint8_t kChallengeBlock = 62;
constexpr std::uint8_t kSignUpBlock = 63;  // And the next, for the newcomers.
constexpr std::uint32_t kHonestThird = 200;
// The /48s on lo: 2001:db8:SITE::/48.
constexpr std::uint16_t kRotationSite = 0x5a;
constexpr std::uint16_t kSignUpSite = 0x5b;
constexpr int kLongestSeconds = 1200;

double Seconds(Clock::duration time) {
    return std::chrono::duration<double>(time).count();
}

std::vector<std::string> HonestSources(std::uint8_t block, std::size_t count) {
    std::vector<std::string> sources;
    for (std::uint32_t number = 0; number < count; ++number) {
        sources.push_back(support::LoopbackSource(block, kHonestThird * 256 + number));
    }
    return sources;
}

// 127.block.b.n for the n-th address of the b-th /24, taken by turns.
std::vector<std::string> SpreadSources(std::uint8_t block, std::size_t count, std::size_t blocks) {
    std::vector<std::string> sources;
    for (std::size_t index = 0; index < count; ++index) {
        sources.push_back(support::LoopbackSource(
            block, static_cast<std::uint32_t>(index % blocks * 256 + index / blocks)));
    }
    return sources;
}

void PrintRotation(const std::string& title, const std::string& spread,
                   const SquatRotationResult& result, const SquatRotationPlan& plan) {
    fmt::print(
        "{} crowd: {} squatters of {} logged in and {} took rooms, {} rooms squatted, {} of them "
        "caught players, {} handed on to another member, {} times sent out by the server, {} joins "
        "refused, {} landings in others' rooms, {} requests unanswered, beside {} honest players "
        "who press START as the app does, in {:.0f} s\n",
        title, result.squatters, spread, result.addressesUsed, result.roomsSquatted, result.caught,
        result.handedOn, result.ended, result.refused, result.landedElsewhere, result.unanswered,
        result.honest.players, Seconds(plan.length));
    const AppPlayers::Figures& honest = result.honest;
    if (honest.deals == 0) {
        fmt::print(
            "{}: FAILED (no honest player was dealt a game; {} rooms given up, {} times sent "
            "home)\n",
            title, honest.timeOuts, honest.sentHome);
        return;
    }
    fmt::print(
        "{}: {} of {} honest players dealt, {} deals, the longest wait {:.1f} s from START to the "
        "deal, {} rooms given up, {} times sent home\n",
        title, honest.dealtPlayers, honest.players, honest.deals, Seconds(honest.longestWait),
        honest.timeOuts, honest.sentHome);
}

void RunRotation(const Target& target, const NetworkPlans& plans) {
    const SquatRotationPlan& plan = plans.rotation;
    const std::size_t blocks = std::min(plan.blocks, plan.addresses);
    const SquatRotationResult result =
        RunSquatRotation(target, SpreadSources(kRotationBlock, plan.addresses, blocks),
                         HonestSources(kRotationBlock, plan.honest), plan);
    PrintRotation("rotating squat", fmt::format("{} addresses in {} /24s", plan.addresses, blocks),
                  result, plan);
}

void RunRotationOverNetworks(const Target& target, const NetworkPlans& plans) {
    const SquatRotationPlan& plan = plans.rotation;
    const std::string title = "rotating squat over /64s";
    const LoopbackNetworks networks(kRotationSite, plan.networks);
    if (!networks.Problem().empty()) {
        fmt::print("{}: SKIPPED (lo would not take the IPv6 addresses: {})\n", title,
                   networks.Problem());
        return;
    }
    const SquatRotationResult result = RunSquatRotation(
        target, networks.Sources(), HonestSources(kRotationOverNetworksBlock, plan.honest), plan);
    PrintRotation(title, fmt::format("{} /64s of one /48", plan.networks), result, plan);
}

void RunChallengeScenes(const Target& target, const NetworkPlans& plans) {
    const ChallengePlan& plan = plans.challenges;
    const ChallengeResult result = RunChallenges(target, kChallengeBlock, plan);
    for (const ChallengeScene& scene : result.scenes) {
        fmt::print(
            "challenges crowd: {} throwaway accounts of {} addresses ({} signed up, {} of them "
            "with "
            "player ids after the host's) challenged the friend, {} refused{}\n",
            scene.challengers, plan.addresses, scene.signUps, scene.afterHost, scene.failed,
            scene.failed ? " (the first: " + scene.firstFailure + ")" : "");
        fmt::print("challenges by {}: the friend {} the host's room ({})\n", scene.challengers,
                   scene.seated ? "was seated in" : "was NOT seated in", scene.outcome);
    }
    fmt::print(
        "requests crowd: {} strangers sent the recipient a request after a gift card, {} "
        "failed\n",
        result.strangers, result.strangersFailed);
    fmt::print("requests by {}: the gift card {}\n", plan.strangers,
               result.giftKept ? "in place" : "NOT in place (" + result.giftOutcome + ")");
}

void RunSignUpCrowd(const Target& target, const NetworkPlans& plans) {
    const SignUpPlan& plan = plans.signUps;
    std::optional<LoopbackNetworks> networks;
    if (plan.networks > 0) {
        networks.emplace(kSignUpSite, std::min(plan.networks, plan.addresses));
        if (!networks->Problem().empty()) {
            fmt::print("sign-ups: IPv4 only (lo would not take the IPv6 addresses: {})\n",
                       networks->Problem());
        }
    }
    const std::vector<std::string> none;
    const SignUpResult result =
        RunSignUps(target, kSignUpBlock,
                   networks && networks->Problem().empty() ? networks->Sources() : none, plan);
    fmt::print(
        "sign-ups crowd: {} addresses ({} of them /64s of one /48, the others over 100 /24s) "
        "signing up at their share's rate, {} sign-ups taken, {} denied, in {:.0f} s\n",
        result.addresses, result.networks, result.taken, result.denied, Seconds(plan.length));
    fmt::print("sign-ups: {} of {} honest newcomers signed up, {} Denied, {} failed{}\n",
               result.honestAccepted, result.honest, result.honestDenied, result.honestFailed,
               result.honestFailed ? " (the first: " + result.firstHonestFailure + ")" : "");
}

CLI::Option* AddSeconds(CLI::App& app, const std::string& name, Clock::duration& length,
                        const std::string& help) {
    return app
        .add_option_function<int>(
            name, [&length](int seconds) { length = std::chrono::seconds(seconds); }, help)
        ->check(CLI::Range(1, kLongestSeconds))
        ->default_str(
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(length).count()));
}

}  // namespace

const std::vector<NetworkCrowd>& NetworkCrowds() {
    static const std::vector<NetworkCrowd> kCrowds = {
        {"rotation", "rotating squat", false, RunRotation},
        {"rotation-v6", "rotating squat over /64s", true, RunRotationOverNetworks},
        {"challenges", "challenges", false, RunChallengeScenes},
        {"sign-ups", "sign-ups", true, RunSignUpCrowd},
    };
    return kCrowds;
}

bool NeedsIpv6(const std::vector<std::string>& crowds) {
    return HasIpv6Loopback() &&
           std::ranges::any_of(NetworkCrowds(), [&](const NetworkCrowd& crowd) {
               return crowd.ipv6 && std::ranges::find(crowds, crowd.key) != crowds.end();
           });
}

void AddNetworkOptions(CLI::App& app, NetworkPlans& plans) {
    SquatRotationPlan& rotation = plans.rotation;
    app.add_option("--rotation-addresses", rotation.addresses,
                   "IPv4 addresses that the rotating squat takes rooms from, by turns")
        ->check(CLI::Range(1, 1000));
    app.add_option("--rotation-blocks", rotation.blocks, "The /24s that they are spread over")
        ->check(CLI::Range(1, 100));
    app.add_option("--rotation-networks", rotation.networks,
                   "The /64s of one /48 of the rotating squat over IPv6")
        ->check(CLI::Range(1, 256));
    app.add_option("--rotation-players", rotation.honest, "Honest players beside the squat")
        ->check(CLI::Range(1, 20));
    AddSeconds(app, "--rotation-seconds", rotation.length, "How long each rotating squat lasts");
    ChallengePlan& challenges = plans.challenges;
    app.add_option("--challengers", challenges.challengers,
                   "Throwaway accounts that challenge the friend, one scene for each number")
        ->check(CLI::Range(1, 400));
    app.add_option("--challenge-addresses", challenges.addresses,
                   "The addresses that the throwaway accounts and the strangers share")
        ->check(CLI::Range(1, 200));
    app.add_option("--gift-strangers", challenges.strangers,
                   "Strangers that send a request after the gift card")
        ->check(CLI::Range(1, 400));
    SignUpPlan& signUps = plans.signUps;
    app.add_option("--sign-up-addresses", signUps.addresses, "Addresses that keep signing up")
        ->check(CLI::Range(1, 1000));
    app.add_option("--sign-up-networks", signUps.networks,
                   "Of them, /64s of one /48, when lo takes them; 0 for IPv4 only")
        ->check(CLI::Range(0, 1000));
    AddSeconds(app, "--newcomer-pause", signUps.honestPause,
               "Seconds between two honest newcomers' sign-ups");
    AddSeconds(app, "--sign-up-seconds", signUps.length, "How long the sign-ups go on");
}

}  // namespace siege
