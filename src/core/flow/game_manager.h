#pragma once

#include "core/flow/game_info_manager.h"
#include "core/flow/game_state.h"
#include "core/foundations/persistent.h"
#include "core/seats/i_player_manager.h"

namespace baloot {

// Holds the four seats and runs a game, deal after deal, until a team has won. It draws nothing:
// the device must provide a TableBridge, a MatchLink and an ExperienceLedger.
class GameManager final : public Persistent<GameManager> {
public:
    using Persistent::Persistent;

    // Seats the players of the next game. A game that still runs with other seats is stopped.
    void SetGameManager(Seats seats);

    // Plays from a snapshot, seen from any seat, to the end of the result screen. If the game is
    // abandoned, the routine that waits for this one is stopped with it.
    engine::Routine StartGame(GameState gameState);

    // Ends the game for good, wherever it stands. It is safe to call when no game runs.
    void AbandonGame();

    // The seat ring, from SetGameManager on. A position must be one of the four seats.
    const Seats& Players() const { return players; }
    IPlayerManager& operator[](PlayerPosition position) const { return *players[position]; }
    IPlayerManager& operator[](int index) const { return *players[SeatAt(index)]; }
    PlayerPosition operator[](const IPlayerManager& player) const;
    IPlayerManager& GetTeamMate(const IPlayerManager& player) const;
    IPlayerManager& GetNextPlayer(const IPlayerManager& player) const;
    IPlayerManager& GetPreviousPlayer(const IPlayerManager& player) const;
    IPlayerManager& GetFirstPlayerForTheDeal() const;
    IPlayerManager& GetDealer() const;
    // 0 for the deal's first player, up to 3 for its dealer.
    int PlayerPriority(const IPlayerManager& player) const;

    bool IsGameOver() const { return isGameOver; }
    const PerTeam<int>& Score() const { return score; }
    int SouthNorthScore() const { return score.southNorth; }
    int EastWestScore() const { return score.eastWest; }
    // Counted from 0. A deal in which everybody passed counts too.
    int DealNumber() const { return dealNumber; }
    GameInfoManager& GameInfo() { return gameInfo; }

    // A replay at full speed owns the game.
    bool isTimeMachineActive = false;

private:
    void OnEnabled() override;
    void GameOnPlayerBid(const BidEventArgs& args) const;
    void GameOnCardPlayed(const CardPlayedEventArgs& args) const;
    void OnProjectShow(const ProjectsAnnouncedEventArgs& args) const;

    engine::Routine PlayGame(GameState gameState);
    engine::Task<DealResult> StartNewDeal(GameState gameState);
    engine::Routine FinishDeal(DealResult dealResult);
    void SettleOnlineGame();

    Seats players;
    GameInfoManager gameInfo{*this};
    int firstPlayerForTheGame = 0;
    int dealNumber = 0;
    PerTeam<int> score;
    bool isGameOver = false;
};

}  // namespace baloot
