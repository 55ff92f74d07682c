/*
 * Runs a game as a loop of deals until one ends it, and keeps the score, the deal number and the
 * seats. StartGame loads these from a state, PlayGame hands that state to the first deal and a
 * blank one to those after it, and FinishDeal adds the result and decides whether the game is
 * over. SetGameManager must have filled the seats before a game starts. The class also listens to
 * the events of its own game info and passes them on to the table.
 */
#include "core/flow/game_manager.h"

#include <algorithm>
#include <stdexcept>

#include "core/flow/deal_manager.h"
#include "core/flow/experience_ledger.h"
#include "core/flow/match_link.h"
#include "core/flow/table_bridge.h"
#include "core/rules/scoring.h"
#include "engine/runtime/log.h"

namespace baloot {
namespace {

constexpr float kPauseBetweenDeals = 1;
constexpr float kPauseBeforeResult = 0.2F;

}  // namespace

void GameManager::SetGameManager(Seats seats) {
    // Routines of the last game must end before the seats they use are replaced.
    StopRoutines();
    players = std::move(seats);
    for (const PlayerPosition seat : kSeats) players[seat]->StartNewGame(*this, seat);
}

engine::Routine GameManager::StartGame(GameState gameState) {
    // A replay belongs to a game that is still running, so a second start is ignored until it has
    // ended.
    if (isTimeMachineActive) {
        engine::LogInfo("Time machine running");
        co_return;
    }
    gameState.AlignGameState(Use<MatchLink>().GetPlayerRemoteIndex());
    firstPlayerForTheGame = gameState.FirstPlayer;
    // StartNewDeal counts up before it plays. A state saved in deal 7 sets 6 here, and the resumed
    // deal is number 7 again.
    dealNumber = gameState.DealNumber - 1;
    score = {gameState.SouthNorthFinalScore, gameState.EastWestFinalScore};
    isGameOver = false;
    Use<TableBridge>().UpdateFinalScore(score.southNorth, score.eastWest);
    Use<ExperienceLedger>().ResetTotalXPoints();

    const engine::RoutineHandle game = Run(PlayGame(std::move(gameState)));
    co_await game;
}

void GameManager::AbandonGame() {
    // PlayDeal runs inside PlayGame and ends with the routines of this object. What the deal
    // started on the side is its own and has to be stopped there. Find can return null, and then
    // there is nothing to abandon.
    if (auto* deal = GetRuntime().Find<DealManager>()) deal->AbandonDeal();
    StopRoutines();
}

engine::Routine GameManager::PlayGame(GameState gameState) {
    auto& table = Use<TableBridge>();
    while (!isGameOver) {
        const DealResult dealResult = co_await StartNewDeal(gameState);
        // The saved state serves one deal. The blank one has no deck, which makes PlayDeal
        // shuffle.
        gameState = GameState{.PlayerState = PlayerStates::NEWDEAL};
        if (dealResult.DealPlayed) {
            co_await FinishDeal(dealResult);
        } else {
            // A deal that was not played leaves the score alone, yet it has used up its number, so
            // the next deal starts with another player.
            co_await table.ClearHandUI();
            co_await engine::NextFrame();
        }
    }
    if (table.GetGameMode() != GameMode::TUTORIAL) SettleOnlineGame();
    co_await engine::Seconds(kPauseBeforeResult);
    co_await table.GameOver(score.southNorth, score.eastWest, players);
}

engine::Task<DealResult> GameManager::StartNewDeal(GameState gameState) {
    // Has to come first, because the first player of the deal is computed from this number.
    ++dealNumber;
    const DealInfo dealInfo{GetFirstPlayerForTheDeal().Position()};
    for (const auto& player : players) player->StartNewDeal(dealInfo);

    DealManager& deal = DealManager::Instance(GetRuntime());
    deal.SetDealManager(*this);
    return deal.PlayDeal(std::move(gameState));
}

engine::Routine GameManager::FinishDeal(DealResult dealResult) {
    auto& table = Use<TableBridge>();
    score.southNorth += dealResult.SouthNorthScore;
    score.eastWest += dealResult.EastWestScore;
    for (const auto& player : players) player->EndOfDeal(dealResult);
    if (dealResult.NoTricksForOneOfTheTeams) co_await engine::NextFrame();

    // BESTOF3 ends after a single played deal, whatever the score. In other modes the game ends
    // once either team has reached kWinningScore.
    isGameOver = table.GetGameMode() == GameMode::BESTOF3 ||
                 std::max(score.southNorth, score.eastWest) >= kWinningScore;
    if (!isTimeMachineActive) co_await table.DealOver(dealResult);
    table.UpdateFinalScore(score.southNorth, score.eastWest);

    const bool bothPastThePost = std::min(score.southNorth, score.eastWest) >= kWinningScore;
    if (!bothPastThePost) co_await engine::Seconds(kPauseBetweenDeals);
}

// The game may have ended during a replay or without a connection. It is paid and shown even so.
void GameManager::SettleOnlineGame() {
    // A replay left running would later disconnect and abandon the game, in the middle of its
    // result.
    DealManager::Instance(GetRuntime()).AbandonDeal();
    // A tie counts as not won: 160 to 160 passes false.
    Use<MatchLink>().SettleGame(score.southNorth > score.eastWest);
    Use<TableBridge>().HideBusyScreen();
    Use<TableBridge>().SetUpdateUI(true);
}

PlayerPosition GameManager::operator[](const IPlayerManager& player) const {
    // A seat is found by the address of the player object, so a copy of a player is not recognised
    // and ends in the exception.
    for (const PlayerPosition seat : kSeats) {
        if (players[seat].get() == &player) return seat;
    }
    throw std::invalid_argument("Player not found in the game!");
}

IPlayerManager& GameManager::GetTeamMate(const IPlayerManager& player) const {
    return *players[PartnerOf((*this)[player])];
}

IPlayerManager& GameManager::GetNextPlayer(const IPlayerManager& player) const {
    return *players[NextPosition((*this)[player])];
}

IPlayerManager& GameManager::GetPreviousPlayer(const IPlayerManager& player) const {
    return *players[PreviousPosition((*this)[player])];
}

IPlayerManager& GameManager::GetFirstPlayerForTheDeal() const {
    // The index grows by one with each deal. If the game's first player is 2, deal 3 gives 5, one
    // seat further than deal 2.
    return (*this)[firstPlayerForTheGame + dealNumber];
}

IPlayerManager& GameManager::GetDealer() const {
    return GetPreviousPlayer(GetFirstPlayerForTheDeal());
}

int GameManager::PlayerPriority(const IPlayerManager& player) const {
    // Counted from the player who starts the deal, who therefore has priority 0.
    return StepsBetween(GetFirstPlayerForTheDeal().Position(), player.Position());
}

void GameManager::OnEnabled() {
    Listen(gameInfo.PlayerBid, &GameManager::GameOnPlayerBid);
    Listen(gameInfo.CardPlayed, &GameManager::GameOnCardPlayed);
    Listen(gameInfo.ProjectsAnnounced, &GameManager::OnProjectShow);
}

void GameManager::GameOnPlayerBid(const BidEventArgs& args) const {
    auto& table = Use<TableBridge>();
    table.OnPlayerBid(args.Position, table.GetBidText(args.Bid, true));
}

void GameManager::GameOnCardPlayed(const CardPlayedEventArgs& args) const {
    auto& table = Use<TableBridge>();
    table.OnCardPlayed(args.Position, args.TrickWinner, args.PlayAction.Card);
    // Called for every card played; the flag tells the table whether this one completed a baloot.
    table.OnBaloot(args.Position, args.PlayAction.Baloot);
}

void GameManager::OnProjectShow(const ProjectsAnnouncedEventArgs& args) const {
    Use<TableBridge>().OnProjectShow(args.Position, args.ProjectsTypes);
}

}  // namespace baloot
