/*
 * Plays the tricks of a deal and rebuilds them from a snapshot. PlayCards loops over tricks and
 * turns; a turn saves the state, obtains an action from the seat or the room, and applies it to
 * `play`, which holds the rules and the tally. Asking and applying are kept apart, so an action
 * can travel through the room before it counts. Played cards and declared projects go out as
 * events of the game info, while timers and running scores go straight to the table.
 */
#include "core/flow/deal_manager.h"
#include "core/flow/game_manager.h"
#include "core/flow/invalid_action_exception.h"
#include "core/flow/table_bridge.h"

namespace baloot {
namespace {

constexpr float kPauseBeforeTurn = 1;
constexpr float kPauseBeforeTrainingCard = 1;
constexpr float kPauseAfterTrick = 2;

// The deal as the snapshot has it, but with the trick in progress still empty.
DealPlay PlayOf(const GameState& state) {
    // The seat that is due leads only if no trick was saved. In a trick that has begun, the leader
    // is the seat that threw its first card.
    const PlayerPosition leader =
        state.CurrentTrick ? state.CurrentTrick->FirstPlayer : state.CurrentPlayer;
    DealPlay play{.playerCards = state.PlayerCards.value_or(PerSeat<Hand>{}),
                  .trick = Trick(state.CurrentContract, leader),
                  .trickNumber = state.CurrentTrickNumber,
                  .isFirstCardOfBalootPlayed = state.IsFirstCardOfBalootPlayed,
                  .tally = {.cardsTaken = {state.SouthNorthPlayersCardsTaken,
                                           state.EastWestPlayersCardsTaken},
                            .projects = {state.SouthNorthProjects, state.EastWestProjects},
                            .baloots = {state.SouthNorthBaloot, state.EastWestBaloot}}};
    // During the declaring trick the seats that follow may still declare, so the projects of the
    // two teams cannot be settled yet.
    if (play.trickNumber > kDeclaringTrick) RemoveInvalidProjects(play.tally.projects);
    return play;
}

}  // namespace

// The table throws only cards that a hand holds, so those of the open trick are dealt back first.
engine::Routine DealManager::RestoreTricks(GameState gameState) {
    play = PlayOf(gameState);
    ShowBiddingState(gameState.CurrentContract);
    Table().ShowContract(gameState.CurrentContract);
    CalculateTotalPoints();
    // The seats' own projects are saved apart from the tally of the teams, so both have to be
    // restored.
    for (const PlayerPosition seat : kSeats) Seat(seat).SetProjects(gameState.ProjectsOf(seat));
    DealCardsToAllPlayers(play.playerCards);

    const Trick played = gameState.CurrentTrick.value_or(Trick());
    for (const Card card : played) {
        // Must be read before the card is added, because the current player follows from the cards
        // in the trick. With two cards back in place, this is the seat that threw the third.
        const PlayerPosition seat = play.CurrentPlayer();
        const CardsCollection returned{card};
        co_await Table().DealCardsToPlayers(seat, returned, false);
        // The card goes into the trick alone and not through play.Play, since the saved hands and
        // tally already reflect it.
        play.trick.Add(card);
        ShowPlayedCard(seat, {.Card = card, .AnnounceBeloteIfAvailable = true});
    }
}

GameState DealManager::PlayingSnapshot() const {
    GameState state{.PlayerState = PlayerStates::PLAYING,
                    .CurrentContract = play.trick.Contract,
                    .PlayerCards = play.playerCards,
                    .CurrentTrick = play.trick,
                    .CurrentPlayer = play.CurrentPlayer(),
                    .IsFirstCardOfBalootPlayed = play.isFirstCardOfBalootPlayed,
                    .SouthNorthBaloot = play.tally.baloots.southNorth,
                    .EastWestBaloot = play.tally.baloots.eastWest,
                    .SouthNorthProjects = play.tally.projects.southNorth,
                    .EastWestProjects = play.tally.projects.eastWest,
                    .CurrentTrickNumber = play.trickNumber,
                    .CurrentTurnNumber = play.TurnsLeft(),
                    .SouthNorthPlayersCardsTaken = play.tally.cardsTaken.southNorth,
                    .EastWestPlayersCardsTaken = play.tally.cardsTaken.eastWest};
    for (const PlayerPosition seat : kSeats) state.ProjectsOf(seat) = Seat(seat).GetProjects();
    return state;
}

engine::Routine DealManager::PlayCards() {
    // A resumed trick is simply finished: with three of its four cards restored, one turn is left
    // and the inner loop runs once.
    while (!play.IsOver()) {
        while (play.TurnsLeft() > 0) co_await PlayTurn();
        const PlayerPosition winner = play.FinishTrick();
        CalculateTotalPoints();
        // The points are updated at once, but the table is told that the trick is over after the
        // pause, so its last card can be seen.
        co_await Pause(kPauseAfterTrick);
        Table().TrickOver(winner);
    }
}

engine::Routine DealManager::PlayTurn() {
    // Taken before the seat is asked, so that a deal resumed from here asks for this same turn
    // again.
    TakeSnapshot(PlayingSnapshot());
    co_await Pause(kPauseBeforeTurn);

    const PlayerPosition seat = play.CurrentPlayer();
    Table().StartTimer(seat, play.trickNumber == kDeclaringTrick);
    if (play.trickNumber == kShowingTrick) {
        // The seat is given the projects of its whole team from the tally, not just those it
        // declared itself.
        Seat(seat).ShowProjects(play.tally.projects[TeamOf(seat)]);
    }
    const PlayAction action = co_await ObtainCardPlay();
    ApplyCardPlay(action);
}

engine::Task<PlayAction> DealManager::ObtainCardPlay() {
    // Online, the projects travel in the same action as the card and are declared when that action
    // comes back. Offline, they are declared before the card is chosen.
    if (IsOnline()) co_return co_await OnlineCardPlay();
    if (play.trickNumber == kDeclaringTrick) {
        const ProjectList projects = co_await AskForProjects();
        Table().StartTimer(play.CurrentPlayer(), false);
        DeclareProjects(projects);
    }
    co_await Pause(kPauseBeforeTrainingCard);
    co_return co_await PlayCard();
}

engine::Task<ProjectList> DealManager::AskForProjects() {
    const ProjectList allowed = play.AvailableProjects();
    const ProjectList claimed = co_await Seat(play.CurrentPlayer()).AskForProjects(allowed);
    co_return AcceptedProjects(claimed, allowed);
}

// Only asks: the deal is unchanged until the answer is applied.
engine::Task<PlayAction> DealManager::PlayCard() {
    const CardsCollection allowed = play.AllowedCards();
    if (allowed.empty()) {
        // A seat that is due and holds nothing: this table cannot be played on.
        Table().GetHomeScreen(true, false);
        game->AbandonGame();
    }
    IPlayerManager& player = Seat(play.CurrentPlayer());
    PlayAction action = co_await player.PlayCard(play.trick.Contract, allowed, play.trick);
    // The answer is checked here for whichever kind of seat gave it, before anything is sent or
    // applied.
    if (!allowed.Contains(action.Card)) {
        throw InvalidActionException(player.Position(), "Invalid card: " + action.Card.ToString());
    }
    // Baloot and the turn numbers are worked out while the card is still unplayed; once play.Play
    // has run, `play` describes the next turn.
    action.Baloot = play.CompletesBaloot(action);
    action.SetPlayInfo(play.trickNumber, play.TurnsLeft());
    co_return action;
}

void DealManager::DeclareProjects(const ProjectList& projects) {
    ProjectsAnnouncedEventArgs announcement{.Position = play.CurrentPlayer()};
    // The event carries types without cards. Two projects of one type give two entries.
    for (const Project& project : projects) {
        announcement.ProjectsTypes.push_back(project.ProjectType);
    }
    game->GameInfo().InformForProjectsAnnounced(announcement);
    Seat(announcement.Position).SetProjects(projects);
    play.Declare(projects);
}

void DealManager::ApplyCardPlay(const PlayAction& action) {
    // Kept before play.Play, which moves the turn on. The event comes after it, so that the trick
    // and its winner include this card.
    const PlayerPosition seat = play.CurrentPlayer();
    Table().ResetTimer();
    play.Play(action);
    ShowPlayedCard(seat, action);
}

void DealManager::ShowPlayedCard(PlayerPosition position, const PlayAction& action) const {
    game->GameInfo().InformForPlayedCard({position, play.trick.WinnerPlayer(), action, play.trick});
}

void DealManager::CalculateTotalPoints() const {
    const PerTeam<int> currentScore = play.CurrentScore();
    Table().UpdateCurrentScore(currentScore.southNorth, currentScore.eastWest);
}

}  // namespace baloot
