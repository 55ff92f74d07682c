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

}  // namespace

Swarm::Tally RunIdleConnections(const Target& target, const Addresses& addresses,
                                const IdlePlan& plan) {
    Swarm swarm(target.port, 250ms);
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
    return swarm.Counts();
}

}  // namespace siege
