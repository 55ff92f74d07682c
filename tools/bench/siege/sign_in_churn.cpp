#include <atomic>
#include <thread>
#include <vector>

#include "bench/siege/crowds.h"
#include "protocol/chat.h"
#include "protocol/envelope.h"

namespace siege {

// Each address logs in one account, then signs in with its token and hangs up, again and again,
// on the realtime and the chat service by turns.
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
                const Origin origin{target.port, addresses[number]};
                Identity identity;
                try {
                    const auto backend = Connect(origin, protocol::kBackendPath, end);
                    identity = LogIn(*backend, "churn-" + std::to_string(number), end);
                    ++accounts;
                } catch (const Refused&) {
                    return;
                }
                for (bool chat = false; Clock::now() < end; chat = !chat) {
                    try {
                        if (!chat) {
                            EnterLobby(origin, identity, end);
                        } else {
                            const auto socket = Connect(origin, protocol::kChatPath, end);
                            Send(*socket, protocol::Encode(protocol::EnterChat{identity.playerId,
                                                                               identity.token}));
                            Await<protocol::ChatEntered>(*socket, end);
                        }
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
