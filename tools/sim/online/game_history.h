#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "services/online/network_manager.h"

namespace sim {

// What the devices of one game say has happened. The first to reach a step sets its snapshot, and
// every later one, also after a replay, must have the very same: cards, contract and scores.
class GameHistory {
public:
    // Throws a Failure for a snapshot that differs or that no game can produce.
    void Report(baloot::NetworkManager::Checkpoint checkpoint);

    // Known once a device has scored the last deal. As seen from that place in the seating order.
    std::optional<baloot::PerTeam<int>> FinalScore(int place) const;

private:
    // A seat that may only pass takes no turn, so one turn can have several steps. The
    // passes left and the doubling window tell them apart.
    using Step = std::tuple<platform::Turn, baloot::PlayerStates, int, bool>;

    std::map<Step, baloot::GameState> steps;
    std::optional<baloot::PerTeam<int>> finalScore;
};

}  // namespace sim
