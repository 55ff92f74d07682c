#include <algorithm>
#include <vector>

#include "bench/siege/crowds.h"
#include "protocol/envelope.h"
#include "protocol/realtime.h"

namespace siege {
namespace {

using namespace std::chrono_literals;
using protocol::Encode;

constexpr std::size_t kHonestPlayers = 4;
// As large as the opening of a real game.
constexpr std::size_t kOpeningBytes = 256;
// How long the held rooms go on after the honest game, so that it is played among them.
constexpr auto kAfterGame = 2s;
// Each holder offers a small move this often, so that whatever room the server has left is taken.
constexpr auto kTopUpPeriod = 100ms;
constexpr std::size_t kTopUpBytes = 16;

struct Holder {
    Identity identity;
    protocol::Turn nextTurn = 0;
};

// Logs in, enters a one-seat room of its own, opens it, offers its moves and stays.
std::unique_ptr<support::BareSocket> Hold(const Origin& origin, std::size_t account,
                                          const HeldMovesPlan& plan, Holder& holder) {
    const Clock::time_point deadline = Clock::now() + kStepPatience;
    const std::string name = "holder-" + std::to_string(account);
    Identity& identity = holder.identity;
    {
        const auto backend = Connect(origin, protocol::kBackendPath, deadline);
        identity = LogIn(*backend, name, deadline);
    }
    auto realtime = EnterLobby(origin, identity, deadline);
    Send(*realtime, Encode(protocol::JoinRoom{name, HiddenRoom(1)}));
    Await<protocol::RoomEntered>(*realtime, deadline);
    Send(*realtime, Encode(protocol::CloseRoom{}));
    for (protocol::Turn turn = 0; turn < plan.movesPerAccount; ++turn) {
        Send(*realtime, Encode(protocol::OfferMove{turn, identity.playerId, 0,
                                                   std::string(protocol::kMaxPayloadBytes, 'h')}));
    }
    holder.nextTurn = static_cast<protocol::Turn>(plan.movesPerAccount);
    return realtime;
}

struct Player {
    Identity identity;
    std::unique_ptr<support::BareSocket> realtime;
};

// Waits for the move of that turn at each player, and answers how many had it in time.
std::size_t Received(std::vector<Player>& players, protocol::Turn turn,
                     Clock::time_point deadline) {
    std::size_t received = 0;
    for (Player& player : players) {
        try {
            while (Await<protocol::Move>(*player.realtime, deadline).turn != turn) {
            }
            ++received;
        } catch (const Refused&) {
        }
    }
    return received;
}

// Four friends at one table: its master opens the game, and the next player moves.
void PlayHonestGame(const Origin& honest, HeldMovesResult& result) {
    const Clock::time_point deadline = Clock::now() + kStepPatience;
    std::vector<Player> players;
    for (std::size_t index = 0; index < kHonestPlayers; ++index) {
        Player& player = players.emplace_back();
        const auto backend = Connect(honest, protocol::kBackendPath, deadline);
        player.identity = LogIn(*backend, "honest-friend-" + std::to_string(index), deadline);
        player.realtime = EnterLobby(honest, player.identity, deadline);
        Send(*player.realtime,
             Encode(protocol::JoinRoom{"honest-table", {.visible = false, .maxPlayers = 4}}));
        Await<protocol::RoomEntered>(*player.realtime, deadline);
    }
    Send(*players[0].realtime, Encode(protocol::CloseRoom{}));

    const Clock::time_point opened = Clock::now();
    Send(*players[0].realtime, Encode(protocol::OfferMove{0, players[0].identity.playerId, 0,
                                                          std::string(kOpeningBytes, 'o')}));
    result.openingReceived = Received(players, 0, Clock::now() + kStepPatience);
    Send(*players[1].realtime, Encode(protocol::OfferMove{1, players[1].identity.playerId, 0,
                                                          std::string(kOpeningBytes, 'm')}));
    result.moveReceived = Received(players, 1, Clock::now() + kStepPatience);
    result.gameTook = Clock::now() - opened;
}

}  // namespace

HeldMovesResult RunHeldMoves(const Target& target, const Addresses& addresses, const Origin& honest,
                             const HeldMovesPlan& plan) {
    const Clock::time_point start = Clock::now();
    HeldMovesResult result;
    Swarm swarm(target.port, 250ms);
    const Swarm::Handlers handlers = {
        .upgraded = {},
        .message =
            [&](Swarm::Member&, std::string_view bytes) {
                if (const auto move = protocol::Decode<protocol::Move>(bytes)) {
                    ++result.movesStored;
                    result.storedBytes += move->payload.size();
                }
            },
        .ended = [&](Swarm::Member&) { ++result.holdersLost; }};
    swarm.Every(protocol::kKeepAliveInterval, [&swarm] {
        swarm.ForEach(
            [&swarm](Swarm::Member& member) { swarm.Send(member, protocol::kKeepAlive); });
    });
    std::vector<Holder> holders(plan.accounts);
    swarm.Every(kTopUpPeriod, [&] {
        swarm.ForEach([&](Swarm::Member& member) {
            Holder& holder = holders[member.tag];
            swarm.Send(member,
                       Encode(protocol::OfferMove{holder.nextTurn++, holder.identity.playerId, 0,
                                                  std::string(kTopUpBytes, 't')}));
        });
    });
    for (std::size_t account = 0; account < plan.accounts && Clock::now() < start + plan.length;
         ++account) {
        try {
            auto socket = Hold({target.port, addresses[account]}, account, plan, holders[account]);
            swarm.Adopt(std::move(socket), handlers, account);
            ++result.accounts;
        } catch (const Refused& refused) {
            if (result.failed++ == 0) result.firstFailure = refused.what();
        }
        swarm.RunUntil(Clock::now());
    }
    swarm.RunUntil(Clock::now() + 1s);
    try {
        PlayHonestGame(honest, result);
    } catch (const Refused& refused) {
        result.gameFailure = refused.what();
    }
    swarm.RunUntil(Clock::now() + kAfterGame);
    return result;
}

}  // namespace siege
