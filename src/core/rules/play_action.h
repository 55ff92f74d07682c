#pragma once

#include <utility>

#include "core/rules/card.h"
#include "core/rules/project.h"

namespace baloot {

// One card play, as a seat answers it and as it travels to the other devices.
struct PlayAction {
    ProjectList Projects{};  // Declared with the seat's card of the first trick.
    baloot::Card Card{};
    bool AnnounceBeloteIfAvailable = false;
    bool Baloot = false;  // This card completes a baloot.
    int TurnNumber = 0;   // Cards of the trick still to be played, this one included: 4 to 1.
    int TrickNumber = 0;  // 1 to 8.

    void SetPlayInfo(int trickNumber, int turnNumber) {
        TrickNumber = trickNumber;
        TurnNumber = turnNumber;
    }

    void SetCatdCombination(ProjectList projects) { Projects = std::move(projects); }

    bool operator==(const PlayAction&) const = default;
};

}  // namespace baloot
