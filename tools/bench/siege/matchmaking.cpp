#include <vector>

#include "bench/siege/app_players.h"
#include "bench/siege/crowds.h"
#include "protocol/envelope.h"
#include "protocol/realtime.h"

namespace siege {
namespace {

using namespace std::chrono_literals;
using protocol::Decode;
using protocol::Encode;

constexpr auto kPause = 1s;
// An accomplice stays in a room, and then in the lobby, this long at a time.
constexpr auto kComingAndGoing = 5s;
constexpr auto kHonestStagger = 500ms;

// One attacking account that comes back to the lobby whenever the server lets it go.
struct Attacker {
    bool accomplice = false;
    LobbyAccount seat;
};

class Matchmaking {
public:
    Matchmaking(const Target& target, const Addresses& addresses, const MatchmakingPlan& plan)
        : swarm(target.port, 1000ms), end(Clock::now() + plan.length), honest(swarm, end) {
        for (std::size_t index = 0; index < plan.squatters; ++index) {
            const Origin origin = {target.port, addresses[index]};
            if (!Add(false, origin, "squatter-" + std::to_string(index))) continue;
            ++result.squatters;
            Add(true, origin, "accomplice-" + std::to_string(index));
        }
        for (std::size_t index = 0; index < plan.honest; ++index) {
            honest.Add({target.port, addresses[plan.squatters + index]},
                       "match-player-" + std::to_string(index));
        }
    }

    MatchmakingResult Run() {
        for (std::size_t index = 0; index < attackers.size(); ++index) Reconnect(index);
        swarm.Every(protocol::kKeepAliveInterval, [this] {
            swarm.ForEach(
                [this](Swarm::Member& member) { swarm.Send(member, protocol::kKeepAlive); });
        });
        // The honest players come once the squatters hold rooms.
        swarm.RunUntil(Clock::now() + kStepPatience, [this] { return squatted; });
        honest.Arrive(kHonestStagger);
        swarm.RunUntil(end);
        const AppPlayers::Figures figures = honest.Finish();
        result.honest = figures.players;
        result.deals = figures.deals;
        result.dealtPlayers = figures.dealtPlayers;
        result.timeOuts = figures.timeOuts;
        result.longestWait = figures.longestWait;
        return result;
    }

private:
    bool Add(bool accomplice, const Origin& origin, const std::string& deviceId) {
        try {
            attackers.push_back({accomplice, {origin, LogInAt(origin, deviceId)}});
            return true;
        } catch (const Refused&) {
            return false;
        }
    }

    void Reconnect(std::size_t index) {
        Attacker& attacker = attackers[index];
        if (!EnterLobby(swarm, attacker.seat, Handlers(), index)) {
            swarm.At(Clock::now() + kPause, [this, index] { Reconnect(index); });
            return;
        }
        swarm.Send(*attacker.seat.member, JoinMatch());
    }

    Swarm::Handlers Handlers() {
        return {.upgraded = {},
                .message = [this](Swarm::Member& member,
                                  std::string_view bytes) { OnMessage(member.tag, bytes); },
                .ended =
                    [this](Swarm::Member& member) {
                        const std::size_t index = member.tag;
                        attackers[index].seat.member = nullptr;
                        swarm.At(Clock::now() + kPause, [this, index] { Reconnect(index); });
                    }};
    }

    void Send(std::size_t index, const std::string& message) {
        if (Swarm::Member* member = attackers[index].seat.member) swarm.Send(*member, message);
    }

    void SendLater(std::size_t index, Clock::duration after, std::string message) {
        swarm.At(Clock::now() + after,
                 [this, index, message = std::move(message)] { Send(index, message); });
    }

    // A squatter keeps a room that it never opens and takes a new one when the server ends it. Its
    // accomplice, a second account on the same address, comes into a room and goes again.
    void OnMessage(std::size_t index, std::string_view bytes) {
        const bool accomplice = attackers[index].accomplice;
        if (const auto entered = Decode<protocol::RoomEntered>(bytes)) {
            if (!accomplice) squatted = true;
            if (accomplice) ++result.comings;
            if (accomplice || !entered->roster.open) {
                SendLater(index, accomplice ? kComingAndGoing : 0s, Encode(protocol::LeaveRoom{}));
            }
        } else if (const auto roster = Decode<protocol::Roster>(bytes)) {
            if (!accomplice && !roster->open) Send(index, Encode(protocol::LeaveRoom{}));
        } else if (Decode<protocol::RoomLeft>(bytes) || Decode<protocol::JoinRefused>(bytes)) {
            SendLater(index, accomplice ? kComingAndGoing : kPause, JoinMatch());
        }
    }

    Swarm swarm;
    Clock::time_point end;
    std::vector<Attacker> attackers;
    AppPlayers honest;
    bool squatted = false;
    MatchmakingResult result;
};

}  // namespace

MatchmakingResult RunMatchmaking(const Target& target, const Addresses& addresses,
                                 const MatchmakingPlan& plan) {
    return Matchmaking(target, addresses, plan).Run();
}

}  // namespace siege
