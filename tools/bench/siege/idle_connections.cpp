#include <array>

#include "bench/siege/crowds.h"
#include "protocol/envelope.h"

namespace siege {
namespace {

using namespace std::chrono_literals;

// Each service, in turn.
constexpr std::array<std::string_view, 4> kPaths = {protocol::kBackendPath, protocol::kSocialPath,
                                                    protocol::kRealtimePath, protocol::kChatPath};
// Opening stops at the first connect that fails, and tries again after a pause.
constexpr std::size_t kOpeningsAtOnce = 500;
constexpr auto kOpeningPause = 100ms;
// All told, a connection may be opened again twice after the server ends it.
constexpr std::size_t kOpeningsForEach = 3;

constexpr auto kHealthPatience = 1s;

// Whether the server answers a plain GET of /health within the patience.
bool HealthAnswers(const Origin& origin) {
    try {
        support::BareSocket socket(
            origin.port, support::SocketOptions{.source = origin.source, .longestWait = 100ms});
        socket.SendBytes("GET /health HTTP/1.1\r\nHost: localhost\r\n\r\n");
        const Clock::time_point deadline = Clock::now() + kHealthPatience;
        while (Clock::now() < deadline) {
            if (socket.TakeUpgrade().has_value()) return true;
            if (!socket.Fill() && socket.Ended()) return false;
        }
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace

IdleResult RunIdleConnections(const Target& target, const Addresses& addresses,
                              const Origin& honest, const IdlePlan& plan) {
    IdleResult result;
    Swarm swarm(target.port, 250ms);
    std::size_t probes = 0;
    swarm.Every(plan.length / (plan.healthProbes + 1), [&] {
        if (probes == plan.healthProbes) return;
        ++probes;
        if (HealthAnswers(honest)) ++result.healthAnswered;
    });
    swarm.KeepOpen({plan.connections, kOpeningsForEach, kOpeningsAtOnce, kOpeningPause},
                   [&](std::size_t number) {
                       return swarm.Open(addresses[number], kPaths[number % kPaths.size()], {}) !=
                              nullptr;
                   });
    swarm.Every(protocol::kKeepAliveInterval, [&swarm] {
        swarm.ForEach([&swarm](Swarm::Member& member) {
            if (member.upgraded) swarm.Send(member, protocol::kKeepAlive);
        });
    });
    swarm.RunUntil(Clock::now() + plan.length);
    result.tally = swarm.Counts();
    return result;
}

}  // namespace siege
