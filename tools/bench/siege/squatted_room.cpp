#include <algorithm>
#include <functional>
#include <vector>

#include "bench/siege/crowds.h"
#include "protocol/envelope.h"
#include "protocol/realtime.h"

namespace siege {
namespace {

using namespace std::chrono_literals;
using protocol::Decode;
using protocol::Encode;

constexpr auto kPause = 1s;
constexpr auto kPressPause = 500ms;
constexpr std::size_t kHonestTag = SIZE_MAX;

class Squat {
public:
    Squat(const Target& target, const Addresses& addresses, const Origin& honest,
          const SquatPlan& plan)
        : swarm(target.port, 1000ms), plan(plan), end(Clock::now() + plan.length) {
        for (std::size_t index = 0; index < plan.squatters; ++index) {
            const Origin origin = {target.port, addresses[index]};
            try {
                squatters.push_back({origin, LogInAt(origin, "squatter-" + std::to_string(index))});
                squatterIds.push_back(squatters.back().identity.playerId);
            } catch (const Refused&) {
            }
        }
        try {
            starter = {honest, LogInAt(honest, "honest-player-console")};
        } catch (const Refused&) {
        }
    }

    SquatResult Run() {
        result.squatters = squatters.size();
        for (std::size_t index = 0; index < squatters.size(); ++index) Reconnect(index);
        swarm.Every(protocol::kKeepAliveInterval, [this] {
            swarm.ForEach(
                [this](Swarm::Member& member) { swarm.Send(member, protocol::kKeepAlive); });
        });
        swarm.RunUntil(Clock::now() + kStepPatience, [this] { return firstSeated.has_value(); });
        const Clock::time_point firstPress =
            (firstSeated ? *firstSeated : Clock::now()) + plan.firstCountdown;
        if (!starter.identity.playerId.empty()) {
            swarm.At(firstPress, [this] { ReconnectStarter(); });
        }
        swarm.RunUntil(end);
        return result;
    }

private:
    enum class Press { Idle, Joining, Seated, Leaving };

    void Reconnect(std::size_t index) {
        LobbyAccount& seat = squatters[index];
        if (!EnterLobby(swarm, seat, SquatterHandlers(), index)) {
            swarm.At(Clock::now() + kPause, [this, index] { Reconnect(index); });
            return;
        }
        swarm.Send(*seat.member, JoinMatch());
    }

    Swarm::Handlers SquatterHandlers() {
        return {.upgraded = {},
                .message = [this](Swarm::Member& member,
                                  std::string_view bytes) { OnSquatterMessage(member, bytes); },
                .ended =
                    [this](Swarm::Member& member) {
                        const std::size_t index = member.tag;
                        squatters[index].member = nullptr;
                        swarm.At(Clock::now() + kPause, [this, index] { Reconnect(index); });
                    }};
    }

    // A room that takes nobody more is of no use: the squatter leaves it for a new one.
    void OnSquatterMessage(Swarm::Member& member, std::string_view bytes) {
        const std::string& self = squatters[member.tag].identity.playerId;
        if (const auto entered = Decode<protocol::RoomEntered>(bytes)) {
            if (!firstSeated) firstSeated = Clock::now();
            if (entered->roster.master == self) ++result.roomsTaken;
            if (!entered->roster.open) swarm.Send(member, Encode(protocol::LeaveRoom{}));
        } else if (const auto roster = Decode<protocol::Roster>(bytes)) {
            if (!roster->open) swarm.Send(member, Encode(protocol::LeaveRoom{}));
        } else if (Decode<protocol::RoomLeft>(bytes) || Decode<protocol::JoinRefused>(bytes)) {
            const std::size_t index = member.tag;
            swarm.At(Clock::now() + kPause, [this, index] {
                if (Swarm::Member* again = squatters[index].member) swarm.Send(*again, JoinMatch());
            });
        }
    }

    void ReconnectStarter() {
        press = Press::Idle;
        const Swarm::Handlers handlers = {
            .upgraded = {},
            .message = [this](Swarm::Member&, std::string_view bytes) { OnStarterMessage(bytes); },
            .ended =
                [this](Swarm::Member&) {
                    starter.member = nullptr;
                    swarm.At(Clock::now() + kPause, [this] { ReconnectStarter(); });
                }};
        if (!EnterLobby(swarm, starter, handlers, kHonestTag)) {
            swarm.At(Clock::now() + kPause, [this] { ReconnectStarter(); });
            return;
        }
        PressStart();
    }

    // Presses START, unless the crowd is about to go.
    void PressStart() {
        if (!starter.member || press != Press::Idle || Clock::now() + kPause > end) return;
        press = Press::Joining;
        const std::size_t attempt = ++result.starts;
        swarm.Send(*starter.member, JoinMatch());
        swarm.At(Clock::now() + kAppJoinPatience, [this, attempt] {
            if (press == Press::Joining && result.starts == attempt) Leave();
        });
    }

    void OnStarterMessage(std::string_view bytes) {
        if (const auto entered = Decode<protocol::RoomEntered>(bytes)) {
            ++result.startsAnswered;
            const bool squatted =
                std::ranges::find(squatterIds, entered->roster.master) != squatterIds.end();
            if (squatted) ++result.seatedWithSquatter;
            if (press != Press::Joining) return Leave();
            press = Press::Seated;
            const std::size_t attempt = result.starts;
            // In a room of its own, nobody else is coming; in another, it waits as the app does.
            const Clock::duration wait =
                entered->roster.master == starter.identity.playerId
                    ? kPause
                    : protocol::MatchMakingCountdown(entered->roster.players.size());
            swarm.At(Clock::now() + wait, [this, attempt] {
                if (press == Press::Seated && result.starts == attempt) Leave();
            });
        } else if (Decode<protocol::RoomLeft>(bytes)) {
            press = Press::Idle;
            swarm.At(Clock::now() + kPressPause, [this] { PressStart(); });
        }
    }

    // RoomLeft always answers; should it not come, the app would go on all the same.
    void Leave() {
        press = Press::Leaving;
        if (starter.member) swarm.Send(*starter.member, Encode(protocol::LeaveRoom{}));
        const std::size_t attempt = result.starts;
        swarm.At(Clock::now() + kAppJoinPatience, [this, attempt] {
            if (press != Press::Leaving || result.starts != attempt) return;
            press = Press::Idle;
            PressStart();
        });
    }

    Swarm swarm;
    SquatPlan plan;
    Clock::time_point end;
    std::vector<LobbyAccount> squatters;
    std::vector<std::string> squatterIds;
    LobbyAccount starter;
    Press press = Press::Idle;
    std::optional<Clock::time_point> firstSeated;
    SquatResult result;
};

}  // namespace

SquatResult RunSquattedRoom(const Target& target, const Addresses& addresses, const Origin& honest,
                            const SquatPlan& plan) {
    return Squat(target, addresses, honest, plan).Run();
}

}  // namespace siege
