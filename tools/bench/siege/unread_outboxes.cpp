#include <algorithm>

#include "bench/siege/crowds.h"
#include "protocol/envelope.h"
#include "protocol/realtime.h"

namespace siege {
namespace {

using namespace std::chrono_literals;
using protocol::Encode;

// What a member that does not read lets the kernel hold for it.
constexpr int kSmallReceiveBuffer = 4 * 1024;

// The app's properties, and more of the largest that a room relays, so that a roster of ten
// members takes about 25 KB.
protocol::TextMap LargeProperties(const Identity& identity) {
    protocol::TextMap properties = {
        {"UserId", identity.playerId}, {"UserName", "Guest_1A2B3C4D"}, {"UserLvl", "1"}};
    for (char key = 'a'; properties.size() < protocol::kMaxProperties; ++key) {
        properties[std::string(protocol::kMaxNameBytes - 1, key)] =
            std::string(protocol::kMaxNameBytes, 'v');
    }
    return properties;
}

std::unique_ptr<support::BareSocket> Seat(const Origin& origin, const std::string& name,
                                          const std::string& room) {
    const Clock::time_point deadline = Clock::now() + kStepPatience;
    Identity identity;
    {
        const auto backend = Connect(origin, protocol::kBackendPath, deadline);
        identity = LogIn(*backend, name, deadline);
    }
    auto realtime = Connect(origin, protocol::kRealtimePath, deadline);
    Send(*realtime, Encode(protocol::EnterLobby{identity.playerId, identity.token,
                                                LargeProperties(identity)}));
    Await<protocol::LobbyEntered>(*realtime, deadline);
    Send(*realtime, Encode(protocol::JoinRoom{room, HiddenRoom(protocol::kMaxRoomPlayers)}));
    Await<protocol::RoomEntered>(*realtime, deadline);
    return realtime;
}

}  // namespace

OutboxResult RunUnreadOutboxes(const Target& target, const Addresses& addresses,
                               const OutboxPlan& plan) {
    const Clock::time_point start = Clock::now();
    OutboxResult result;
    Swarm swarm(target.port, 250ms);
    swarm.Every(protocol::kKeepAliveInterval, [&swarm] {
        swarm.ForEach(
            [&swarm](Swarm::Member& member) { swarm.Send(member, protocol::kKeepAlive); });
    });
    std::vector<Swarm::Member*> churners;
    const Swarm::Handlers counted = {
        .upgraded = {}, .message = {}, .ended = [&](Swarm::Member&) { ++result.membersLost; }};
    std::size_t account = 0;
    for (std::size_t room = 0; room < plan.rooms && Clock::now() < start + plan.length; ++room) {
        const std::string name = "unread-" + std::to_string(room);
        for (std::uint32_t seat = 0; seat < protocol::kMaxRoomPlayers; ++seat, ++account) {
            const bool churns = seat + 1 == protocol::kMaxRoomPlayers;
            const Origin origin = {target.port, addresses[account],
                                   churns ? 0 : kSmallReceiveBuffer};
            try {
                auto socket = Seat(origin, "unread-" + std::to_string(account), name);
                Swarm::Member& member = swarm.Adopt(std::move(socket), counted, room, churns);
                if (churns) {
                    churners.push_back(&member);
                } else {
                    ++result.nonReaders;
                }
            } catch (const Refused& refused) {
                if (result.failed++ == 0) result.firstFailure = refused.what();
            }
            swarm.RunUntil(Clock::now());
        }
    }

    // Each churner leaves and comes back, and every change sends the roster to all the others.
    bool away = false;
    swarm.Every(plan.churnPeriod, [&] {
        for (Swarm::Member* churner : churners) {
            if (churner->gone) continue;
            const std::string name = "unread-" + std::to_string(churner->tag);
            swarm.Send(*churner, away ? Encode(protocol::JoinRoom{
                                            name, HiddenRoom(protocol::kMaxRoomPlayers)})
                                      : Encode(protocol::LeaveRoom{}));
            ++result.changes;
        }
        away = !away;
    });
    KeepMostResident(swarm, target.server, result.mostResident);
    swarm.RunUntil(start + plan.length);
    return result;
}

}  // namespace siege
