#include "bench/siege/crowds.h"
#include "protocol/envelope.h"
#include "protocol/realtime.h"

namespace siege {
namespace {

using namespace std::chrono_literals;
using protocol::Encode;

constexpr auto kAccountPatience = 5s;

// One account's whole visit. Its moves are all sent before a keep-alive, whose echo comes after
// those of the moves that were stored.
void Visit(const Origin& origin, std::size_t account, const RoomsPlan& plan, RoomsResult& result) {
    const Clock::time_point deadline = Clock::now() + kAccountPatience;
    const std::string name = "throwaway-" + std::to_string(account);
    Identity identity;
    {
        const auto backend = Connect(origin, protocol::kBackendPath, deadline);
        identity = LogIn(*backend, name, deadline);
    }
    const auto realtime = EnterLobby(origin, identity, deadline);
    Send(*realtime, Encode(protocol::JoinRoom{name, HiddenRoom(1)}));
    Await<protocol::RoomEntered>(*realtime, deadline);
    ++result.accounts;
    Send(*realtime, Encode(protocol::CloseRoom{}));
    for (protocol::Turn turn = 0; turn < plan.movesPerAccount; ++turn) {
        Send(*realtime, Encode(protocol::OfferMove{turn, identity.playerId, 0,
                                                   std::string(protocol::kMaxPayloadBytes, 'm')}));
        ++result.movesSent;
    }
    Send(*realtime, protocol::kKeepAlive);
    for (;;) {
        const std::string message = AwaitAny(*realtime, deadline);
        if (message == protocol::kKeepAlive) return;
        if (const auto move = protocol::Decode<protocol::Move>(message)) {
            ++result.movesStored;
            result.storedBytes += move->payload.size();
        }
    }
}

}  // namespace

RoomsResult RunThrowawayRooms(const Target& target, const Addresses& addresses,
                              const RoomsPlan& plan) {
    const Clock::time_point start = Clock::now();
    RoomsResult result;
    for (std::size_t account = 0; account < plan.accounts && Clock::now() < start + plan.length;
         ++account) {
        try {
            Visit({target.port, addresses[account]}, account, plan, result);
        } catch (const Refused& refused) {
            if (result.failed++ == 0) result.firstFailure = refused.what();
        }
    }
    result.took = Clock::now() - start;
    return result;
}

}  // namespace siege
