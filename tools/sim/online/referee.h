#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/event.h"
#include "sim/online/game_history.h"

namespace sim {

class Device;
class OnlinePlayer;

// The games of one world, by their chat channel. Failed match-making can split the players.
using GameHistories = std::map<std::string, GameHistory>;

// Judges what happens to one player, from a home screen at rest to the one after the game. Every
// breach is thrown as a Failure. What it is given must outlive it.
class Referee {
public:
    static constexpr double kLongestStandstill = 90;

    Referee(Device& device, const OnlinePlayer& player, GameHistories& games);
    Referee(const Referee&) = delete;
    Referee& operator=(const Referee&) = delete;

    // Call after every step of the world, with the time since which the device has had no fault.
    void Step(double healthySince);

    // The player is back home after a game, and the seat and the coins have been judged.
    bool IsDone() const { return done; }

private:
    // A snapshot as it was taken, with the seat from which it was seen.
    struct Sighting {
        baloot::NetworkManager::Checkpoint checkpoint;
        int place = 0;
        std::string channel;
    };

    void WatchCheckpoints(Device& watched);
    void Judge(const Sighting& sighting);
    void WatchGame(baloot::NetworkManager& network);
    void WatchTable(const baloot::NetworkManager& network);
    void CheckTable(const baloot::GameState& state) const;
    void CheckCoins() const;
    void CheckSeat() const;
    bool HasWon() const;

    const Device& device;
    const OnlinePlayer& player;
    GameHistories& games;
    int startBalance;
    int startMatches;

    GameHistory* game = nullptr;
    int place = 0;
    int stakeIndex = 0;
    std::optional<baloot::NetworkManager::Checkpoint> lastSeen;
    platform::Turn furthestTurn = 0;
    double lastProgress;
    double lastInRoom = 0;
    double longestAbsence = 0;
    double tableDue = 0;
    bool sawResult = false;
    bool done = false;
    std::vector<Sighting> unjudged;
    engine::Subscription checkpoints;
    engine::Subscription starts;
};

}  // namespace sim
