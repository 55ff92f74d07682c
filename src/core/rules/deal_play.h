#pragma once

#include <optional>

#include "core/rules/hand.h"
#include "core/rules/play_action.h"
#include "core/rules/trick.h"

namespace baloot {

inline constexpr int kTricksInADeal = kHandSize;
// Projects are declared in the first trick, and those that stand are laid out in the second.
inline constexpr int kDeclaringTrick = 1;
inline constexpr int kShowingTrick = 2;

// What the two teams have gathered in a deal. Scoring needs only this and the contract.
struct DealTally {
    PerTeam<CardsCollection> cardsTaken{};
    PerTeam<ProjectList> projects{};
    PerTeam<int> baloots{};
    std::optional<Team> lastTrickWinner{};  // Known once the eighth trick is taken.
};

// The eight tricks of a deal, as a value: whose turn it is, what may be played, and what a card
// changes. It trusts its caller to play only allowed cards and to declare only available projects.
struct DealPlay {
    PerSeat<Hand> playerCards{};
    Trick trick{};  // Carries the contract. The first trick's leader starts the deal.
    int trickNumber = 1;
    // The first card of the baloot pair fell while its team's projects left the pair free.
    bool isFirstCardOfBalootPlayed = false;
    DealTally tally{};

    bool IsOver() const { return trickNumber > kTricksInADeal; }
    int TurnsLeft() const { return kSeatCount - trick.Count(); }
    PlayerPosition CurrentPlayer() const { return SeatAfter(trick.FirstPlayer, trick.Count()); }

    // These concern the current seat.
    CardsCollection AllowedCards() const;
    ProjectList AvailableProjects() const;
    bool CompletesBaloot(const PlayAction& action) const;
    void Declare(const ProjectList& projects);

    // Moves the card from the hand to the trick, and opens or counts a baloot by its own judgement:
    // the action's Baloot flag and projects are not read.
    void Play(const PlayAction& action);

    // Gives the complete trick to its winner, who leads the next. After the first trick, the team
    // with the weaker projects loses them.
    PlayerPosition FinishTrick();

    // The card points taken so far.
    PerTeam<int> CurrentScore() const;
};

}  // namespace baloot
