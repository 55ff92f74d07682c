#include <array>

#include "bench/siege/dialer.h"
#include "bench/siege/ways_in.h"
#include "protocol/envelope.h"

namespace siege {
namespace {

constexpr std::array<std::string_view, 4> kPaths = {protocol::kBackendPath, protocol::kSocialPath,
                                                    protocol::kRealtimePath, protocol::kChatPath};

std::string Upgrade(std::string_view path) {
    return "GET " + std::string(path) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
           "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n";
}

// Held once upgraded, until the server ends it; hung up when refused.
Dialer::Verdict HeardAnswer(std::string_view heard) {
    if (heard.find("\r\n\r\n") == std::string_view::npos) return Dialer::Verdict::Wait;
    return heard.starts_with("HTTP/1.1 101") ? Dialer::Verdict::Hold : Dialer::Verdict::HangUp;
}

}  // namespace

StrangersResult RunReopeningStrangers(const Target& target, const Addresses& addresses,
                                      const StrangersPlan& plan) {
    std::vector<std::string> sources;
    for (std::size_t slot = 0; slot < plan.addresses * plan.connections; ++slot) {
        sources.push_back(addresses[slot % plan.addresses]);
    }
    Dialer dialer(
        target.port, std::move(sources),
        {.greeting = [](std::size_t slot) { return Upgrade(kPaths[slot % kPaths.size()]); },
         .heard = [](std::size_t, std::string_view heard) { return HeardAnswer(heard); },
         .patience = std::chrono::seconds(5)});
    const Dialer::Tally tally = dialer.RunUntil(Clock::now() + plan.length);
    return {.connects = tally.connects,
            .upgraded = tally.held,
            .mostUpgraded = tally.mostHeld,
            .refused = tally.refused + tally.hungUp + tally.timedOut,
            .dropped = tally.dropped,
            .unopened = tally.unopened};
}

}  // namespace siege
