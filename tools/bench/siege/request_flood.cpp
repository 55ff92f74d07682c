#include <vector>

#include "bench/siege/crowds.h"
#include "protocol/backend.h"
#include "protocol/envelope.h"
#include "protocol/social.h"

namespace siege {
namespace {

using namespace std::chrono_literals;
using protocol::Call;
using protocol::Encode;

constexpr std::size_t kOpeningsAtOnce = 100;
constexpr auto kOpeningPause = 100ms;
constexpr std::size_t kOpeningsForEach = 3;
constexpr auto kSetUpShare = 0.3;
constexpr std::uint32_t kLoginCall = 1;

std::string DeviceOf(std::size_t account) {
    return "flood-" + std::to_string(account);
}

// Every account is a person of the social service, so that each has all the others as friends,
// and has the first-day statistics, so that each is on the leaderboards.
bool SignUp(const Target& target, const std::string& source, std::size_t account) {
    const Origin origin = {target.port, source};
    const Clock::time_point deadline = Clock::now() + kStepPatience;
    try {
        const auto social = Connect(origin, protocol::kSocialPath, deadline);
        Ask(*social, protocol::SignIn{DeviceOf(account), "Flood " + std::to_string(account)},
            deadline);
        const auto backend = Connect(origin, protocol::kBackendPath, deadline);
        Ask(*backend, protocol::DeviceLogin{DeviceOf(account)}, deadline);
        Ask(*backend, protocol::RunScript{std::string(protocol::kFirstDayScript), {}}, deadline);
        return true;
    } catch (const Refused&) {
        return false;
    }
}

constexpr std::size_t kLongestReason = 500;

// The reports name the caller itself, which exists.
std::string FloodCall(FloodCalls calls, std::uint32_t id, const std::string& playerId) {
    switch (calls) {
        case FloodCalls::Reports:
            return Encode(
                Call<protocol::FileReport>{id, {playerId, std::string(kLongestReason, 'x')}});
        case FloodCalls::Writes:
            if (id % 2 == 0) return Encode(Call<protocol::WriteDisplayName>{id, {"Flood"}});
            return Encode(Call<protocol::RegisterPushToken>{id, {"push-" + std::to_string(id)}});
        case FloodCalls::Reads:
            break;
    }
    if (id % 2 == 0) return Encode(Call<protocol::ReadFriends>{id, {}});
    return Encode(Call<protocol::ReadLeaderboard>{
        id, {.statistic = "XP", .count = protocol::kMaxLeaderboardEntries}});
}

}  // namespace

FloodResult RunRequestFlood(const Target& target, const Addresses& addresses,
                            const FloodPlan& plan) {
    const Clock::time_point end = Clock::now() + plan.length;
    const Clock::time_point setUpEnd =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(plan.length * kSetUpShare);
    FloodResult result;
    std::vector<std::size_t> accounts;
    for (std::size_t account = 0; account < plan.accounts && Clock::now() < setUpEnd; ++account) {
        if (SignUp(target, addresses[account], account)) accounts.push_back(account);
    }
    result.accounts = accounts.size();
    if (accounts.empty()) return result;

    Swarm swarm(target.port, 250ms);
    // Each connection's next call id, by its number among the openings.
    std::vector<std::uint32_t> nextCall(kOpeningsForEach * plan.connections, kLoginCall + 1);
    std::vector<std::string> playerOf(kOpeningsForEach * plan.connections);
    const auto call = [&](Swarm::Member& member) {
        swarm.Send(member, FloodCall(plan.calls, nextCall[member.tag]++, playerOf[member.tag]));
    };
    const Swarm::Handlers handlers = {
        .upgraded =
            [&](Swarm::Member& member) {
                const std::size_t account = accounts[member.tag % accounts.size()];
                swarm.Send(member,
                           Encode(Call<protocol::DeviceLogin>{kLoginCall, {DeviceOf(account)}}));
            },
        .message =
            [&](Swarm::Member& member, std::string_view bytes) {
                const std::optional<protocol::Reply> reply =
                    protocol::Decode<protocol::Reply>(bytes);
                if (!reply) return;
                if (reply->id == kLoginCall) {
                    const auto login = protocol::DecodeFields<protocol::Login>(reply->answer);
                    if (reply->status != protocol::Status::Ok || !login) {
                        return swarm.Close(member);
                    }
                    playerOf[member.tag] = login->playerId;
                    ++result.signedIn;
                    for (std::size_t count = 0; count < plan.window; ++count) call(member);
                    return;
                }
                if (reply->status == protocol::Status::Ok) {
                    ++result.answered;
                    result.answerBytes += bytes.size();
                } else {
                    ++result.refused;
                }
                call(member);
            },
        .ended = {},
    };

    swarm.KeepOpen({plan.connections, kOpeningsForEach, kOpeningsAtOnce, kOpeningPause},
                   [&](std::size_t number) {
                       return swarm.Open(addresses[number], protocol::kBackendPath, handlers,
                                         number) != nullptr;
                   });
    swarm.RunUntil(end);
    result.tally = swarm.Counts();
    return result;
}

}  // namespace siege
