/*
 * Follows one device through a game and throws as soon as something does not fit. Snapshots are
 * queued by a listener as the device takes them, and judged in the next Step that finds the app
 * running. The first one ties the referee to a game, a seat and a stake; all of them go to the
 * history shared with the other devices. Besides that, Step compares the resting table with the
 * latest snapshot, checks coins and seat at the home screen, and limits how long nothing may move.
 */
#include "sim/online/referee.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "core/flow/game_manager.h"
#include "core/foundations/constants.h"
#include "core/foundations/settings.h"
#include "protocol/envelope.h"
#include "services/player/player_data.h"
#include "shell/ui_manager.h"
#include "sim/online/online_player.h"
#include "sim/table_reader.h"
#include "sim/world.h"

namespace sim {
namespace {

using namespace baloot;

// A device believes in a dead connection for this long, while the server may be counting already.
constexpr double kUnnoticedAbsence = protocol::kServerSilenceLimit.count();
// The cards of a trick in progress are put back one by one.
constexpr double kSecondsToDraw = 3;

}  // namespace

// Balance and matches are read here as the base for CheckCoins, so a referee must be made before
// its player pays a stake.
Referee::Referee(Device& device, const OnlinePlayer& player, GameHistories& games)
    : device(device),
      player(player),
      games(games),
      startBalance(device.Record().GetBalance()),
      startMatches(device.Record().GetMatches()),
      lastProgress(device.GetWorld().Now()),
      starts(device.onStarted.Subscribe([this, &device] { WatchCheckpoints(device); })) {
    // onStarted serves later starts of the app; this call covers the run already under way.
    WatchCheckpoints(device);
}

// Every snapshot is judged, also those that a device takes as it catches up with the log, several
// in one frame. The last of them may be the end of the game, which is left in the same frame.
void Referee::WatchCheckpoints(Device& watched) {
    auto& network = watched.Get<NetworkManager>();
    checkpoints = network.onCheckpointListener.Subscribe(
        [this, &network](const NetworkManager::Checkpoint& checkpoint) {
            // Place and channel are copied with the snapshot, because the device may have left the
            // room by the time Judge runs.
            unjudged.push_back(
                {checkpoint, network.GetPlayerRemoteIndex(), network.GetSeating().chatChannel});
        });
}

void Referee::Step(double healthySince) {
    if (!device.Failures().empty()) throw Failure("a routine failed: " + device.Failures().front());
    const double now = device.GetWorld().Now();
    // A fault pushes the look at the table ahead: if it ends at 50 s, the table is due at about 53
    // s. This also allows a second look in a turn that has already had one.
    if (now <= healthySince) tableDue = now + kSecondsToDraw;
    if (!device.IsRunning() || device.IsPaused()) return;

    auto& network = device.Get<NetworkManager>();
    if (network.IsInRoom()) lastInRoom = now;
    // Time with the app closed counts too, since the return above leaves lastInRoom as it was.
    // Last in the room at 100 s and found outside it at 140 s makes 40 s.
    if (game != nullptr) longestAbsence = std::max(longestAbsence, now - lastInRoom);
    WatchGame(network);

    if (player.IsAtHome()) {
        // Coins are also checked at home before any game, when the balance must still be the one
        // from the start.
        CheckCoins();
        done = game != nullptr;
        if (done) CheckSeat();
    }
    // The later of the two times starts the clock: progress at 200 s and a fault that ended at 260
    // s allow a standstill until 350 s. With infinity the difference never exceeds the limit.
    if (!done && now - std::max(lastProgress, healthySince) > kLongestStandstill) {
        throw Failure(fmt::format("nothing has moved for {} s at turn {}; the device shows {}",
                                  kLongestStandstill, network.GetTurn(), device.Describe()));
    }
}

void Referee::WatchGame(NetworkManager& network) {
    const double now = device.GetWorld().Now();
    // The queue comes first, because the check of the result below needs the game and the final
    // score that Judge brings in.
    for (const Sighting& sighting : std::exchange(unjudged, {})) Judge(sighting);
    // The flag is set when the result is first shown, so the scores are compared once per referee.
    if (device.IsShown(Screens::GAMEOVER) && !std::exchange(sawResult, true)) {
        lastProgress = now;
        if (game->FinalScore(place) != GameManager::Instance(device.GetRuntime()).Score()) {
            throw Failure("two devices disagree on the final score");
        }
    }

    const auto& checkpoint = network.LatestCheckpoint();
    // The table is watched only while the snapshot stays the same; a new one restarts the wait.
    if (checkpoint == lastSeen) return WatchTable(network);
    lastSeen = checkpoint;
    tableDue = now + kSecondsToDraw;
}

void Referee::Judge(const Sighting& sighting) {
    if (game == nullptr) {
        // The first device in a channel creates its history. A map does not move its entries, so
        // the pointer stays good when other channels are added.
        game = &games[sighting.channel];
        place = sighting.place;
        stakeIndex = device.Record().GetBet();
        // By the first snapshot the stake must have been paid, and game is already set, so
        // CheckCoins expects it to be gone.
        CheckCoins();
    }
    if (sighting.place != place) throw Failure("a player came back to another seat");
    game->Report(sighting.checkpoint);
    // A replay brings old turns again. They are still compared, but do not count as progress.
    if (sighting.checkpoint.turn > furthestTurn) {
        furthestTurn = sighting.checkpoint.turn;
        lastProgress = device.GetWorld().Now();
    }
}

// The table is looked at once in each turn that lasts long enough for it to come to rest.
void Referee::WatchTable(const NetworkManager& network) {
    const double now = device.GetWorld().Now();
    if (!device.Shell().updateUI || device.IsShown(Screens::BUSY)) tableDue = now + kSecondsToDraw;
    // If the network's turn differs from the snapshot's, the table may rightly show something
    // else.
    if (!lastSeen || now < tableDue || network.GetTurn() != lastSeen->turn) return;
    // No further look until a new snapshot, a fault or a busy screen sets a time again.
    tableDue = std::numeric_limits<double>::infinity();
    CheckTable(lastSeen->state);
}

// A table that was put together from a snapshot must show the game like any other.
void Referee::CheckTable(const GameState& state) const {
    if (!state.PlayerCards || !state.CurrentTrick) return;
    const TableReader table(device);
    const PerSeat<Hand>& hands = *state.PlayerCards;
    // For each seat the number of cards is compared. The cards themselves are checked for South
    // alone, in any order, while the trick must also match in order.
    const auto isWhole = [&](PlayerPosition seat) {
        return table.Hand(seat).size() == hands[seat].size();
    };
    const PerTeam<int> score{state.SouthNorthFinalScore, state.EastWestFinalScore};
    const std::pair<const char*, bool> checks[] = {
        {"number of cards", std::ranges::all_of(kSeats, isWhole)},
        {"hand", std::ranges::is_permutation(table.UserCards(), hands[PlayerPosition::SOUTH])},
        {"trick", std::ranges::equal(table.TrickCards(), *state.CurrentTrick)},
        {"bidder", table.Bidder() == state.CurrentContract.OriginalBidder},
        {"score", table.GameScore() == score},
    };
    for (const auto& [what, agrees] : checks) {
        if (!agrees) throw Failure(fmt::format("the table shows the wrong {}", what));
    }
}

void Referee::CheckCoins() const {
    const int matches = device.Record().GetMatches() - startMatches;
    // A counted game may come before its result is seen, but once it has been seen the count must
    // be exactly one.
    if (matches > 1 || (sawResult && matches == 0)) {
        throw Failure(fmt::format("one game was counted {} times", matches));
    }
    int expected = startBalance;
    if (game != nullptr) expected -= Constants::bets.at(stakeIndex);
    // HasWon throws without a final score, so it is asked only when a game was counted. From 5000
    // coins, a stake of 1000 leaves 4000, and a reward of 1800 then makes 5800.
    if (matches == 1 && HasWon()) expected += Constants::rewards.at(stakeIndex);
    if (const int balance = device.Record().GetBalance(); balance != expected) {
        throw Failure(fmt::format("a player has {} coins instead of {}", balance, expected));
    }
}

void Referee::CheckSeat() const {
    const double timeToLive = device.GetRuntime().Shared<Settings>().playerTtl / 1000.0;
    const bool finished = device.Record().GetMatches() > startMatches;
    // Losing the seat is accepted after a finished game, after leaving on purpose, or after a long
    // absence. With a time to live of 60 s and a silence limit of 10 s, 45 s away is a breach and
    // 55 s is not.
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
