#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "bench/siege/crowds.h"
#include "protocol/backend.h"
#include "protocol/chat.h"
#include "protocol/envelope.h"
#include "protocol/social.h"

namespace siege {
namespace {

// One churner: its account, and where it comes from.
struct Churner {
    Origin origin;
    std::string deviceId;
    Identity identity;
};

// Connects, signs in and hangs up. A refusal throws Refused.
using SignInStep = std::function<void(const Churner& churner, Clock::time_point end)>;

const SignInStep kSignInSteps[] = {
    [](const Churner& churner, Clock::time_point end) {
        EnterLobby(churner.origin, churner.identity, end);
    },
    [](const Churner& churner, Clock::time_point end) {
        const auto socket = Connect(churner.origin, protocol::kChatPath, end);
        Send(*socket, protocol::Encode(
                          protocol::EnterChat{churner.identity.playerId, churner.identity.token}));
        Await<protocol::ChatEntered>(*socket, end);
    },
    [](const Churner& churner, Clock::time_point end) {
        const auto socket = Connect(churner.origin, protocol::kBackendPath, end);
        Ask(*socket, protocol::DeviceLogin{churner.deviceId}, end);
    },
    [](const Churner& churner, Clock::time_point end) {
        const auto socket = Connect(churner.origin, protocol::kSocialPath, end);
        Ask(*socket, protocol::SignIn{churner.deviceId, "Churner"}, end);
    },
};

}  // namespace

// Each address logs in one account, then signs in and hangs up, again and again, on the realtime,
// chat, backend and social services by turns.
ChurnResult RunSignInChurn(const Target& target, const Addresses& addresses,
                           const ChurnPlan& plan) {
    std::atomic<std::size_t> accounts = 0;
    std::atomic<std::size_t> signIns = 0;
    std::atomic<std::size_t> refused = 0;
    const Clock::time_point end = Clock::now() + plan.length;
    {
        std::vector<std::jthread> churners;
        for (std::size_t number = 0; number < addresses.count; ++number) {
            churners.emplace_back([&, number] {
                Churner churner{
                    {target.port, addresses[number]}, "churn-" + std::to_string(number), {}};
                try {
                    const auto backend = Connect(churner.origin, protocol::kBackendPath, end);
                    churner.identity = LogIn(*backend, churner.deviceId, end);
                    ++accounts;
                } catch (const Refused&) {
                    return;
                }
                for (std::size_t turn = 0; Clock::now() < end; ++turn) {
                    try {
                        kSignInSteps[turn % std::size(kSignInSteps)](churner, end);
                        ++signIns;
                    } catch (const Refused&) {
                        ++refused;
                    }
                }
            });
        }
    }
    return {accounts, signIns, refused};
}

}  // namespace siege
