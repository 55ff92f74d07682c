#include "sim/online/referee.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/flow/game_manager.h"
#include "core/foundations/constants.h"
#include "core/foundations/settings.h"
#include "protocol/envelope.h"
#include "services/player/player_data.h"
#include "sim/online/online_player.h"
#include "sim/world.h"

namespace sim {
namespace {

using namespace baloot;

// A device believes in a dead connection for this long, while the server may be counting already.
constexpr double kUnnoticedAbsence = protocol::kServerSilenceLimit.count();

}  // namespace

Referee::Referee(const Device& device, const OnlinePlayer& player, GameHistories& games)
    : device(device),
      player(player),
      games(games),
      startBalance(device.Record().GetBalance()),
      startMatches(device.Record().GetMatches()),
      lastProgress(device.GetWorld().Now()) {}

void Referee::Step(double healthySince) {
    if (!device.Failures().empty()) throw Failure("a routine failed: " + device.Failures().front());
    if (!device.IsRunning() || device.IsPaused()) return;

    const double now = device.GetWorld().Now();
    NetworkManager& network = device.Get<NetworkManager>();
    if (network.IsInRoom()) lastInRoom = now;
    if (game != nullptr) longestAbsence = std::max(longestAbsence, now - lastInRoom);
    WatchGame(network);

    if (player.IsAtHome()) {
        CheckCoins();
        done = game != nullptr;
        if (done) CheckSeat();
    }
    if (!done && now - std::max(lastProgress, healthySince) > kLongestStandstill) {
        throw Failure(fmt::format("nothing has moved for {} s at turn {}; the device shows {}",
                                  kLongestStandstill, network.GetTurn(), device.Describe()));
    }
}

void Referee::WatchGame(NetworkManager& network) {
    const double now = device.GetWorld().Now();
    if (device.IsShown(Screens::GAMEOVER) && !std::exchange(sawResult, true)) {
        lastProgress = now;
        if (game->FinalScore(place) != GameManager::Instance(device.GetRuntime()).Score()) {
            throw Failure("two devices disagree on the final score");
        }
    }

    const auto& checkpoint = network.LatestCheckpoint();
    if (!checkpoint || checkpoint == lastSeen) return;
    lastSeen = checkpoint;
    if (game == nullptr) {
        game = &games[network.GetSeating().chatChannel];
        place = network.GetPlayerRemoteIndex();
        stakeIndex = device.Record().GetBet();
        CheckCoins();
    }
    if (network.GetPlayerRemoteIndex() != place)
        throw Failure("a player came back to another seat");
    game->Report(*checkpoint);
    if (checkpoint->turn > furthestTurn) {
        furthestTurn = checkpoint->turn;
        lastProgress = now;
    }
}

void Referee::CheckCoins() const {
    const int matches = device.Record().GetMatches() - startMatches;
    if (matches > 1 || (sawResult && matches == 0)) {
        throw Failure(fmt::format("one game was counted {} times", matches));
    }
    int expected = startBalance;
    if (game != nullptr) expected -= Constants::bets.at(stakeIndex);
    if (matches == 1 && HasWon()) expected += Constants::rewards.at(stakeIndex);
    if (const int balance = device.Record().GetBalance(); balance != expected) {
        throw Failure(fmt::format("a player has {} coins instead of {}", balance, expected));
    }
}

void Referee::CheckSeat() const {
    const double timeToLive = device.GetRuntime().Shared<Settings>().playerTtl / 1000.0;
    const bool finished = device.Record().GetMatches() > startMatches;
    if (!finished && !player.HasLeft() && longestAbsence + kUnnoticedAbsence < timeToLive) {
        throw Failure(fmt::format("a player who was away for {:.0f} s lost the seat at turn {}",
                                  longestAbsence, furthestTurn));
    }
}

bool Referee::HasWon() const {
    const auto score = game != nullptr ? game->FinalScore(place) : std::nullopt;
    if (!score) throw Failure("a game was counted that nobody finished");
    return score->southNorth > score->eastWest;
}

}  // namespace sim
