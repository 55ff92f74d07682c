#include <algorithm>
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
constexpr auto kStep = 100ms;
// How long the app lets the master take over each step that is due.
constexpr auto kPatienceWithMaster = 30s;
// The app opens the game this long after its room has closed.
constexpr auto kPauseBeforeGame = 1s;
// A player who was sent home presses START again after this long.
constexpr auto kPressPause = 2s;
// An accomplice stays in a room, and then in the lobby, this long at a time.
constexpr auto kComingAndGoing = 5s;
constexpr auto kHonestStagger = 500ms;

// Whose connection a member is, in its tag: which of the crowd's players, and what kind.
enum class Kind : std::size_t { Squatter, Accomplice, Honest };
constexpr std::size_t kKinds = 3;

std::size_t TagOf(Kind kind, std::size_t index) {
    return index * kKinds + static_cast<std::size_t>(kind);
}

// One account that comes back to the lobby whenever the server lets it go.
struct Player {
    Kind kind;
    LobbyAccount seat;
};

// Where an honest player is in the app's match-making, which it follows as the app does.
struct Progress {
    enum class Step { Lobby, Joining, Waiting, Closed, Dealt, Leaving };
    Step step = Step::Lobby;
    // When it pressed START first since its last deal: the wait that is measured.
    Clock::time_point pressed;
    bool pressing = false;
    // When the step began.
    Clock::time_point stepSince;
    Clock::time_point countdownEnd;
    std::size_t players = 0;
    std::string master;
    bool closeSent = false;
    bool dealSent = false;
};

class Matchmaking {
public:
    Matchmaking(const Target& target, const Addresses& addresses, const MatchmakingPlan& plan)
        : swarm(target.port, 1000ms),
          plan(plan),
          end(Clock::now() + plan.length),
          port(target.port) {
        for (std::size_t index = 0; index < plan.squatters; ++index) {
            Add(Kind::Squatter, addresses[index], "squatter-" + std::to_string(index));
            Add(Kind::Accomplice, addresses[index], "accomplice-" + std::to_string(index));
        }
        for (std::size_t index = 0; index < plan.honest; ++index) {
            Add(Kind::Honest, addresses[plan.squatters + index],
                "match-player-" + std::to_string(index));
        }
        progress.resize(players.size());
        dealt.resize(players.size());
    }

    MatchmakingResult Run() {
        for (std::size_t index = 0; index < players.size(); ++index) {
            if (players[index].kind != Kind::Honest) Reconnect(index);
        }
        swarm.Every(protocol::kKeepAliveInterval, [this] {
            swarm.ForEach(
                [this](Swarm::Member& member) { swarm.Send(member, protocol::kKeepAlive); });
        });
        swarm.Every(kStep, [this] {
            for (std::size_t index = 0; index < players.size(); ++index) {
                if (players[index].kind == Kind::Honest) Advance(index);
            }
        });
        // The honest players come once the squatters hold rooms.
        swarm.RunUntil(Clock::now() + kStepPatience, [this] { return squatted; });
        Clock::time_point arrival = Clock::now();
        for (std::size_t index = 0; index < players.size(); ++index) {
            if (players[index].kind != Kind::Honest) continue;
            swarm.At(arrival += kHonestStagger, [this, index] { Reconnect(index); });
        }
        swarm.RunUntil(end);
        for (const Progress& each : progress) {
            if (each.pressing)
                result.longestWait = std::max(result.longestWait, end - each.pressed);
        }
        result.dealtPlayers = static_cast<std::size_t>(std::ranges::count(dealt, true));
        return result;
    }

private:
    using Step = Progress::Step;

    void Add(Kind kind, const std::string& source, const std::string& deviceId) {
        const Origin origin = {port, source};
        try {
            players.push_back({kind, {origin, LogInAt(origin, deviceId)}});
        } catch (const Refused&) {
            return;
        }
        if (kind == Kind::Squatter) ++result.squatters;
        if (kind == Kind::Honest) ++result.honest;
    }

    void Reconnect(std::size_t index) {
        Player& player = players[index];
        if (!EnterLobby(swarm, player.seat, Handlers(), TagOf(player.kind, index))) {
            swarm.At(Clock::now() + kPause, [this, index] { Reconnect(index); });
            return;
        }
        if (player.kind == Kind::Honest) {
            progress[index].step = Step::Lobby;
            if (!progress[index].pressing) Press(index);
        } else {
            swarm.Send(*player.seat.member, JoinMatch());
        }
    }

    Swarm::Handlers Handlers() {
        return {.upgraded = {},
                .message =
                    [this](Swarm::Member& member, std::string_view bytes) {
                        const std::size_t index = member.tag / kKinds;
                        if (players[index].kind == Kind::Honest) return OnHonest(index, bytes);
                        OnAttacker(index, bytes);
                    },
                .ended =
                    [this](Swarm::Member& member) {
                        const std::size_t index = member.tag / kKinds;
                        players[index].seat.member = nullptr;
                        swarm.At(Clock::now() + kPause, [this, index] { Reconnect(index); });
                    }};
    }

    void Send(std::size_t index, const std::string& message) {
        if (Swarm::Member* member = players[index].seat.member) swarm.Send(*member, message);
    }

    void SendLater(std::size_t index, Clock::duration after, std::string message) {
        swarm.At(Clock::now() + after,
                 [this, index, message = std::move(message)] { Send(index, message); });
    }

    // A squatter keeps a room that it never opens and takes a new one when the server ends it. Its
    // accomplice, a second account on the same address, comes into a room and goes again.
    void OnAttacker(std::size_t index, std::string_view bytes) {
        const bool accomplice = players[index].kind == Kind::Accomplice;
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

    // START, unless the crowd is about to go. The wait counts from the first press since the
    // player's last game.
    void Press(std::size_t index) {
        Progress& at = progress[index];
        const Clock::time_point now = Clock::now();
        if (now + kPause > end) return;
        if (!std::exchange(at.pressing, true)) at.pressed = now;
        at = Progress{
            .step = Step::Joining, .pressed = at.pressed, .pressing = true, .stepSince = now};
        Send(index, JoinMatch());
    }

    // The app goes home and tells the player that the server timed out; the player presses again.
    void GiveUp(std::size_t index) {
        ++result.timeOuts;
        Leave(index);
    }

    void Leave(std::size_t index) {
        progress[index].step = Step::Leaving;
        progress[index].stepSince = Clock::now();
        Send(index, Encode(protocol::LeaveRoom{}));
    }

    void Advance(std::size_t index) {
        Progress& at = progress[index];
        const Clock::time_point now = Clock::now();
        const bool isMaster = at.master == players[index].seat.identity.playerId;
        switch (at.step) {
            case Step::Lobby:
                if (players[index].seat.member && now >= at.stepSince + kPressPause) Press(index);
                return;
            case Step::Joining:
                if (now >= at.stepSince + kAppJoinPatience) return GiveUp(index);
                return;
            case Step::Waiting:
                if (now >= at.countdownEnd + kPatienceWithMaster) return GiveUp(index);
                if (now >= at.countdownEnd && isMaster && !std::exchange(at.closeSent, true)) {
                    Send(index, Encode(protocol::CloseRoom{}));
                }
                return;
            case Step::Closed:
                if (now >= at.stepSince + kPauseBeforeGame + kPatienceWithMaster) {
                    return GiveUp(index);
                }
                if (now >= at.stepSince + kPauseBeforeGame && isMaster &&
                    !std::exchange(at.dealSent, true)) {
                    Send(index, Encode(protocol::OfferMove{
                                    .turn = 0, .seat = "", .keepFrom = 0, .payload = "deal"}));
                }
                return;
            case Step::Dealt:
                if (now >= at.stepSince + kPause) Leave(index);
                return;
            case Step::Leaving:
                // RoomLeft answers; should it not come, the app goes home all the same.
                if (now >= at.stepSince + kAppJoinPatience) at.step = Step::Lobby;
                return;
        }
    }

    void OnHonest(std::size_t index, std::string_view bytes) {
        Progress& at = progress[index];
        const Clock::time_point now = Clock::now();
        if (const auto entered = Decode<protocol::RoomEntered>(bytes)) {
            if (at.step != Step::Joining) return;
            at.step = Step::Waiting;
            at.players = entered->roster.players.size();
            at.countdownEnd = now + protocol::MatchMakingCountdown(at.players);
            Follow(at, entered->roster, now);
        } else if (const auto roster = Decode<protocol::Roster>(bytes)) {
            if (at.step != Step::Waiting && at.step != Step::Closed) return;
            // The app's countdown only draws nearer as the room fills.
            if (roster->players.size() != at.players) {
                at.players = roster->players.size();
                at.countdownEnd =
                    std::min(at.countdownEnd, now + protocol::MatchMakingCountdown(at.players));
            }
            Follow(at, *roster, now);
        } else if (const auto move = Decode<protocol::Move>(bytes)) {
            if (move->turn != 0 || (at.step != Step::Waiting && at.step != Step::Closed)) return;
            ++result.deals;
            result.longestWait = std::max(result.longestWait, now - at.pressed);
            dealt[index] = true;
            at.pressing = false;
            at.step = Step::Dealt;
            at.stepSince = now;
        } else if (Decode<protocol::JoinRefused>(bytes)) {
            // Back in the lobby, the app asks again.
            if (at.step == Step::Joining) SendLater(index, kPause, JoinMatch());
        } else if (Decode<protocol::RoomLeft>(bytes)) {
            if (at.step == Step::Joining || at.step == Step::Lobby) return;
            at.step = Step::Lobby;
            at.stepSince = now;
        }
    }

    static void Follow(Progress& at, const protocol::Roster& roster, Clock::time_point now) {
        at.master = roster.master;
        if (!roster.open && at.step == Step::Waiting) {
            at.step = Step::Closed;
            at.stepSince = now;
        }
    }

    Swarm swarm;
    MatchmakingPlan plan;
    Clock::time_point end;
    std::uint16_t port = 0;
    std::vector<Player> players;
    std::vector<Progress> progress;
    std::vector<bool> dealt;
    bool squatted = false;
    MatchmakingResult result;
};

}  // namespace

MatchmakingResult RunMatchmaking(const Target& target, const Addresses& addresses,
                                 const MatchmakingPlan& plan) {
    return Matchmaking(target, addresses, plan).Run();
}

}  // namespace siege
