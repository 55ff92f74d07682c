#pragma once

#include <string>
#include <vector>

#include "core/flow/busy_line.h"
#include "core/flow/game_modes.h"
#include "core/seats/i_player_manager.h"

namespace baloot {

// All that the game shows and asks of the user. UIManager implements it, and the game reaches it
// with Use<TableBridge>(). While UI updates are off, nothing but ClearHandUI is shown and the
// prompts answer at once.
class TableBridge {
public:
    virtual ~TableBridge() = default;

    // The shell.
    virtual GameMode GetGameMode() const = 0;
    virtual void SetUpdateUI(bool state) = 0;
    virtual void ShowBusyScreen(BusyLine line) = 0;
    virtual void HideBusyScreen() = 0;
    virtual void GetHomeScreen(bool reset, bool busy) = 0;

    // Dealing.
    virtual void DealerPlayer(PlayerPosition playerPosition) = 0;
    virtual engine::Routine DealCardsToPlayers(PlayerPosition playerPosition, CardsCollection cards,
                                               bool animation) = 0;
    virtual void RevealedCard(Card card) = 0;

    // Bidding.
    virtual void BiddingRoundAnnouncements(PlayerPosition playerPosition, bool first) = 0;
    virtual std::string GetBidText(BidType bid, bool playSound) = 0;
    virtual void OnPlayerBid(PlayerPosition playerPosition, const std::string& biddingInfo) = 0;
    // `syncState` is set for the bidder of a contract that is restored rather than just bid.
    virtual void ShowBiddingInfo(const IPlayerManager& currentPlayer, BidType bidType,
                                 bool syncState) = 0;
    virtual void ShowContract(const Contract& contract) = 0;

    // Tricks.
    virtual void OnProjectShow(PlayerPosition playerPosition,
                               const std::vector<ProjectType>& projects) = 0;
    virtual void ShowCardsCombinations(PlayerPosition playerPosition,
                                       const ProjectList& combinations) = 0;
    virtual void OnCardPlayed(PlayerPosition playerPosition, PlayerPosition trickWinner,
                              Card card) = 0;
    virtual void OnBaloot(PlayerPosition playerPosition, bool isBeloot) = 0;
    virtual void TrickOver(PlayerPosition trickWinner) = 0;

    // Scores, and the end of a deal and of the game.
    virtual void UpdateCurrentScore(int northSouthScore, int eastWestScore) = 0;
    virtual void UpdateFinalScore(int northSouthScore, int eastWestScore) = 0;
    virtual engine::Routine ClearHandUI() = 0;
    virtual engine::Routine DealOver(DealResult dealResult) = 0;
    virtual engine::Routine GameOver(int southNorthScore, int eastWestScore, Seats players) = 0;

    // The turn timer is only a display: it never ends a turn.
    virtual void StartTimer(PlayerPosition playerPosition, bool doubleTime) = 0;
    virtual void ResetTimer() = 0;

    // The user's prompts. Each has a legal answer ready for when the user gives none.
    virtual engine::Task<BidType> AskForBid(Contract currentContract, BidList allowedBids,
                                            bool firstRound) = 0;
    virtual engine::Task<std::vector<ProjectType>> AskForProjects() = 0;
    virtual engine::Task<Card> PlayCard(CardsCollection allowedCards) = 0;
};

}  // namespace baloot
