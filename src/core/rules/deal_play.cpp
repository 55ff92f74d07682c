/*
 * Advances a deal one card at a time, with the current seat worked out from the trick's leader and
 * its card count. Adding a card therefore moves the turn by itself, so projects have to be
 * declared before the card is played. The hands answer what is legal, and the tally gathers what
 * scoring will read.
 */
#include "core/rules/deal_play.h"

namespace baloot {

CardsCollection DealPlay::AllowedCards() const {
    return playerCards[CurrentPlayer()].GetAllowedCards(trick.Contract, trick);
}

ProjectList DealPlay::AvailableProjects() const {
    return playerCards[CurrentPlayer()].FindAvailableProjects(trick.Contract);
}

bool DealPlay::CompletesBaloot(const PlayAction& action) const {
    // Works on a copy, because IsBeloteAllowed marks the pair as opened in the hand it is asked
    // on.
    Hand hand = playerCards[CurrentPlayer()];
    return action.AnnounceBeloteIfAvailable && isFirstCardOfBalootPlayed &&
           hand.IsBeloteAllowed(trick.Contract, action.Card);
}

void DealPlay::Declare(const ProjectList& projects) {
    ProjectList& held = tally.projects[TeamOf(CurrentPlayer())];
    held.insert(held.end(), projects.begin(), projects.end());
}

void DealPlay::Play(const PlayAction& action) {
    // Taken before trick.Add, which passes the turn to the next seat.
    const Team team = TeamOf(CurrentPlayer());
    Hand& hand = playerCards[CurrentPlayer()];
    if (action.AnnounceBeloteIfAvailable && hand.IsBeloteAllowed(trick.Contract, action.Card)) {
        if (isFirstCardOfBalootPlayed) {
            ++tally.baloots[team];
        } else {
            isFirstCardOfBalootPlayed = IsBeloteAllowed(trick.Contract, tally.projects[team]);
        }
    }
    hand.Remove(action.Card);
    trick.Add(action.Card);
}

PlayerPosition DealPlay::FinishTrick() {
    const PlayerPosition winner = trick.WinnerPlayer();
    tally.cardsTaken[TeamOf(winner)].Add(trick);
    if (trickNumber == kDeclaringTrick) RemoveInvalidProjects(tally.projects);
    if (trickNumber == kTricksInADeal) tally.lastTrickWinner = TeamOf(winner);

    // The winner and the cards were read above; clearing any earlier would lose both.
    trick.Clear();
    trick.FirstPlayer = winner;
    ++trickNumber;
    return winner;
}

PerTeam<int> DealPlay::CurrentScore() const {
    return {tally.cardsTaken.southNorth.Points(trick.Contract.Type),
            tally.cardsTaken.eastWest.Points(trick.Contract.Type)};
}

}  // namespace baloot
