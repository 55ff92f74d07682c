#include "bench/siege/app_players.h"

#include <algorithm>
#include <utility>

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

}  // namespace

AppPlayers::AppPlayers(Swarm& swarm, Clock::time_point end) : swarm(swarm), end(end) {
    swarm.Every(kStep, [this] {
        for (std::size_t index = 0; index < players.size(); ++index) Advance(index);
    });
}

void AppPlayers::Add(const Origin& origin, const std::string& deviceId) {
    try {
        players.push_back({.seat = {origin, LogInAt(origin, deviceId)}});
    } catch (const Refused&) {
        return;
    }
    ++figures.players;
}

void AppPlayers::Arrive(Clock::duration stagger) {
    Clock::time_point arrival = Clock::now();
    for (std::size_t index = 0; index < players.size(); ++index) {
        swarm.At(arrival += stagger, [this, index] { Reconnect(index); });
    }
}

AppPlayers::Figures AppPlayers::Finish() const {
    Figures done = figures;
    for (const Player& player : players) {
        if (player.progress.pressing) {
            done.longestWait = std::max(done.longestWait, end - player.progress.pressed);
        }
    }
    done.dealtPlayers = static_cast<std::size_t>(std::ranges::count_if(players, &Player::dealt));
    return done;
}

void AppPlayers::Reconnect(std::size_t index) {
    Player& player = players[index];
    if (!EnterLobby(swarm, player.seat, Handlers(), index)) {
        swarm.At(Clock::now() + kPause, [this, index] { Reconnect(index); });
        return;
    }
    player.progress.step = Step::Lobby;
    if (!player.progress.pressing) Press(index);
}

Swarm::Handlers AppPlayers::Handlers() {
    return {.upgraded = {},
            .message = [this](Swarm::Member& member,
                              std::string_view bytes) { OnMessage(member.tag, bytes); },
            .ended =
                [this](Swarm::Member& member) {
                    const std::size_t index = member.tag;
                    players[index].seat.member = nullptr;
                    swarm.At(Clock::now() + kPause, [this, index] { Reconnect(index); });
                }};
}

void AppPlayers::Send(std::size_t index, const std::string& message) {
    if (Swarm::Member* member = players[index].seat.member) swarm.Send(*member, message);
}

void AppPlayers::SendLater(std::size_t index, Clock::duration after, std::string message) {
    swarm.At(Clock::now() + after,
             [this, index, message = std::move(message)] { Send(index, message); });
}

// START, unless the crowd is about to go. The wait counts from the first press since the
// player's last game.
void AppPlayers::Press(std::size_t index) {
    Progress& at = players[index].progress;
    const Clock::time_point now = Clock::now();
    if (now + kPause > end) return;
    if (!std::exchange(at.pressing, true)) at.pressed = now;
    at = Progress{.step = Step::Joining, .pressed = at.pressed, .pressing = true, .stepSince = now};
    Send(index, JoinMatch());
}

// The app goes home and tells the player that the server timed out; the player presses again.
void AppPlayers::GiveUp(std::size_t index) {
    ++figures.timeOuts;
    Leave(index);
}

void AppPlayers::Leave(std::size_t index) {
    Progress& at = players[index].progress;
    at.step = Step::Leaving;
    at.stepSince = Clock::now();
    Send(index, Encode(protocol::LeaveRoom{}));
}

void AppPlayers::Advance(std::size_t index) {
    Player& player = players[index];
    Progress& at = player.progress;
    const Clock::time_point now = Clock::now();
    const bool isMaster = at.master == player.seat.identity.playerId;
    switch (at.step) {
        case Step::Lobby:
            if (player.seat.member && now >= at.stepSince + kPressPause) Press(index);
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

void AppPlayers::OnMessage(std::size_t index, std::string_view bytes) {
    Progress& at = players[index].progress;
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
        ++figures.deals;
        figures.longestWait = std::max(figures.longestWait, now - at.pressed);
        players[index].dealt = true;
        at.pressing = false;
        at.step = Step::Dealt;
        at.stepSince = now;
    } else if (Decode<protocol::JoinRefused>(bytes)) {
        // Back in the lobby, the app asks again.
        if (at.step == Step::Joining) SendLater(index, kPause, JoinMatch());
    } else if (Decode<protocol::RoomLeft>(bytes)) {
        if (at.step == Step::Joining || at.step == Step::Lobby) return;
        if (at.step == Step::Waiting || at.step == Step::Closed) ++figures.sentHome;
        at.step = Step::Lobby;
        at.stepSince = now;
    }
}

void AppPlayers::Follow(Progress& at, const protocol::Roster& roster, Clock::time_point now) {
    at.master = roster.master;
    if (!roster.open && at.step == Step::Waiting) {
        at.step = Step::Closed;
        at.stepSince = now;
    }
}

}  // namespace siege
