#include <algorithm>
#include <vector>

#include "bench/siege/network_crowds.h"
#include "protocol/envelope.h"
#include "protocol/realtime.h"

namespace siege {
namespace {

using namespace std::chrono_literals;
using protocol::Decode;
using protocol::Encode;

constexpr auto kPause = 1s;
constexpr auto kStep = 20ms;
constexpr auto kHonestStagger = 500ms;
// A room that nobody has come to is given up before its countdown ends, which bars nobody, and
// taken afresh: a fresh room keeps all the players who press START at once.
constexpr auto kLongestBait = 14s;
// Players sent home press START again after a moment; the bait is made fresh for them.
constexpr auto kFreshBait = 1s;

// One address of the crowd and its account.
struct Squatter {
    enum class State { Idle, Asking, Holding, Refreshing, Leaving };
    LobbyAccount seat;
    State state = State::Idle;
    Clock::time_point since;  // Of the state.
    // Of the room that it holds, as the server counts it down.
    Clock::time_point arrived;
    Clock::time_point countdownEnd;
    std::size_t members = 0;
    bool caught = false;  // Others came into the room.
};
using State = Squatter::State;

class SquatRotation {
public:
    SquatRotation(const Target& target, const std::vector<std::string>& sources,
                  const std::vector<std::string>& honestSources, const SquatRotationPlan& plan)
        : swarm(target.port, 1000ms), end(Clock::now() + plan.length), honest(swarm, end) {
        for (std::size_t index = 0; index < sources.size(); ++index) {
            const Origin origin = {target.port, sources[index]};
            try {
                squatters.push_back({.seat = {origin, LogInAt(origin, "rotating-squatter-" +
                                                                          std::to_string(index))}});
            } catch (const Refused&) {
            }
        }
        result.squatters = squatters.size();
        used.resize(squatters.size());
        for (std::size_t index = 0; index < honestSources.size(); ++index) {
            honest.Add({target.port, honestSources[index]},
                       "rotation-player-" + std::to_string(index));
        }
    }

    SquatRotationResult Run() {
        if (squatters.empty()) return result;
        swarm.Every(protocol::kKeepAliveInterval, [this] {
            swarm.ForEach(
                [this](Swarm::Member& member) { swarm.Send(member, protocol::kKeepAlive); });
        });
        swarm.Every(kStep, [this] { TakeTurn(); });
        // The honest players come once the first room is squatted.
        swarm.RunUntil(Clock::now() + kStepPatience, [this] { return result.roomsSquatted > 0; });
        honest.Arrive(kHonestStagger);
        swarm.RunUntil(end);
        result.honest = honest.Finish();
        result.addressesUsed = static_cast<std::size_t>(std::ranges::count(used, true));
        return result;
    }

private:
    // A room catches strangers only while it counts down, and only one of them does at a time. So
    // there is always a bait counting down, but for while a room that has caught players does;
    // when that one's countdown is over, the next address takes the bait.
    void TakeTurn() {
        const Clock::time_point now = Clock::now();
        if (now < nextTurn || now + kPause > end) return;
        const auto busy = [](const Squatter& squatter) {
            return squatter.state == State::Asking || squatter.state == State::Refreshing ||
                   squatter.state == State::Leaving;
        };
        for (Squatter& squatter : squatters) {
            if (busy(squatter) && now > squatter.since + kStepPatience) GiveUp(squatter);
        }
        if (std::ranges::any_of(squatters, busy)) return;
        const auto counting = [now](const Squatter& squatter) {
            return squatter.state == State::Holding && squatter.countdownEnd > now;
        };
        const auto bait = std::ranges::find_if(squatters, [&](const Squatter& squatter) {
            return counting(squatter) && !squatter.caught;
        });
        if (bait != squatters.end()) {
            if (std::exchange(refreshWanted, false) || now - bait->arrived >= kLongestBait) {
                Refresh(*bait);
            }
            return;
        }
        refreshWanted = false;
        if (std::ranges::any_of(squatters, counting)) return;
        for (std::size_t tried = 0; tried < squatters.size(); ++tried) {
            next = (next + 1) % squatters.size();
            if (squatters[next].state == State::Idle) return Ask(next);
        }
    }

    void Ask(std::size_t index) {
        Squatter& squatter = squatters[index];
        if (!squatter.seat.member && !EnterLobby(swarm, squatter.seat, Handlers(), index)) return;
        Become(squatter, State::Asking);
        used[index] = true;
        swarm.Send(*squatter.seat.member, JoinMatch());
    }

    void Refresh(Squatter& squatter) {
        Become(squatter, State::Refreshing);
        swarm.Send(*squatter.seat.member, Encode(protocol::LeaveRoom{}));
    }

    Swarm::Handlers Handlers() {
        return {.upgraded = {},
                .message = [this](Swarm::Member& member,
                                  std::string_view bytes) { OnMessage(member.tag, bytes); },
                .ended =
                    [this](Swarm::Member& member) {
                        Squatter& squatter = squatters[member.tag];
                        squatter.seat.member = nullptr;
                        squatter.state = State::Idle;
                    }};
    }

    void OnMessage(std::size_t index, std::string_view bytes) {
        Squatter& squatter = squatters[index];
        const Clock::time_point now = Clock::now();
        if (const auto entered = Decode<protocol::RoomEntered>(bytes)) {
            if (squatter.state == State::Asking) Hold(squatter, entered->roster, now);
        } else if (const auto roster = Decode<protocol::Roster>(bytes)) {
            if (squatter.state == State::Holding) Follow(squatter, *roster);
        } else if (Decode<protocol::JoinRefused>(bytes)) {
            if (squatter.state != State::Asking) return;
            ++result.refused;
            nextTurn = now + kPause;
            squatter.state = State::Idle;
        } else if (Decode<protocol::RoomLeft>(bytes)) {
            // One that comes while it asks answers an earlier LeaveRoom.
            if (squatter.state == State::Asking) return;
            if (squatter.state == State::Refreshing) return Ask(index);
            if (squatter.state == State::Holding) {
                ++result.ended;
                // Those it held are sent home, and press START again in a moment.
                if (squatter.caught && now - LatestBait() > kFreshBait) refreshWanted = true;
            }
            squatter.state = State::Idle;
        }
    }

    static void Become(Squatter& squatter, State state) {
        squatter.state = state;
        squatter.since = Clock::now();
    }

    // An answer that never comes would hold up every turn: the squatter hangs up and starts again.
    void GiveUp(Squatter& squatter) {
        ++result.unanswered;
        squatter.state = State::Idle;
        if (Swarm::Member* member = std::exchange(squatter.seat.member, nullptr)) {
            swarm.Close(*member);
        }
    }

    void Hold(Squatter& squatter, const protocol::Roster& roster, Clock::time_point now) {
        if (roster.master != squatter.seat.identity.playerId || !roster.open) {
            ++result.landedElsewhere;
            nextTurn = now + kPause;
            Become(squatter, State::Leaving);
            swarm.Send(*squatter.seat.member, Encode(protocol::LeaveRoom{}));
            return;
        }
        ++result.roomsSquatted;
        squatter.state = State::Holding;
        squatter.arrived = now;
        squatter.members = 0;
        squatter.caught = false;
        Follow(squatter, roster);
    }

    // The countdown ends 20 - 4 x members seconds after the first came, for the most members.
    void Follow(Squatter& squatter, const protocol::Roster& roster) {
        if (roster.master != squatter.seat.identity.playerId) {
            // It stays in the room, silent, as a member.
            ++result.handedOn;
            squatter.state = State::Idle;
            return;
        }
        squatter.members = std::max(squatter.members, roster.players.size());
        squatter.countdownEnd = squatter.arrived + protocol::MatchMakingCountdown(squatter.members);
        if (roster.players.size() > 1 && !std::exchange(squatter.caught, true)) ++result.caught;
    }

    Clock::time_point LatestBait() const {
        Clock::time_point latest;
        for (const Squatter& squatter : squatters) {
            if (squatter.state == State::Holding && !squatter.caught) {
                latest = std::max(latest, squatter.arrived);
            }
        }
        return latest;
    }

    Swarm swarm;
    Clock::time_point end;
    std::vector<Squatter> squatters;
    std::vector<bool> used;
    std::size_t next = SIZE_MAX;
    Clock::time_point nextTurn;
    bool refreshWanted = false;
    AppPlayers honest;
    SquatRotationResult result;
};

}  // namespace

SquatRotationResult RunSquatRotation(const Target& target, const std::vector<std::string>& sources,
                                     const std::vector<std::string>& honestSources,
                                     const SquatRotationPlan& plan) {
    return SquatRotation(target, sources, honestSources, plan).Run();
}

}  // namespace siege
