#pragma once

#include "core/flow/game_state.h"
#include "core/flow/match_link.h"
#include "core/foundations/persistent.h"
#include "core/rules/auction.h"
#include "core/rules/deal_play.h"

namespace baloot {

class GameManager;
class IPlayerManager;
class TableBridge;

// Runs one deal from the shuffle to the score, or from any snapshot of it. The rules are in Auction
// and DealPlay; this class asks the seats, paces the table, and takes a snapshot at every step.
class DealManager final : public Persistent<DealManager> {
public:
    using Persistent::Persistent;

    // Clears the last deal. The game manager must outlive the next one.
    void SetDealManager(GameManager& gameManager);

    // Plays the deal from a snapshot that is already turned to this device's seats. An answer that
    // a seat was not offered ends the routine with an InvalidActionException.
    engine::Task<DealResult> PlayDeal(GameState gameState);

    // Stops what the deal has started on the side, a replay too. PlayDeal itself is stopped by its
    // owner.
    void AbandonDeal();

    // The running deal as it stands, or the last one.
    const DealPlay& Play() const { return play; }

private:
    static constexpr int kCardsBeforeBidding = 5;
    static constexpr int kCardsAfterBidding = kHandSize - kCardsBeforeBidding;

    enum class Replay {
        Off,
        Running,     // Pauses are skipped and the table is not drawn.
        CatchingUp,  // Likewise, but only the moves that the room has are played.
        CaughtUp,
    };

    TableBridge& Table() const;
    MatchLink& Link() const;
    IPlayerManager& Seat(PlayerPosition position) const;
    PlayerPosition FirstPlayer() const;
    PlayerPosition Dealer() const;

    // The phases, each of which runs into the next (deal_manager.cpp).
    engine::Task<DealResult> PlayFromDeck(GameState gameState);
    engine::Task<DealResult> PlayFromBidding(Auction auction);
    engine::Task<DealResult> PlayFromContract(Contract contract);
    engine::Task<DealResult> PlayFromTricks();
    void ShowBiddingState(const Contract& contract) const;
    // Completes the snapshot with the scores and hands it on.
    void TakeSnapshot(GameState state);
    // A pause for the eye, which a replay skips.
    engine::Routine Pause(float seconds) const;

    // Dealing (deal_dealing.cpp).
    engine::Task<CardsCollection> ShuffleDeck();
    CardsCollection ShuffledDeck() const;
    Card PeekCard() const { return cardDeck[cardsDealt]; }
    Card GetCard() { return cardDeck[cardsDealt++]; }
    engine::Routine DealCardsToAllPlayers(int cardsCount, Contract currentContract, bool animation);
    // Gives the hands of a resumed deal back to the seats and the table.
    void DealCardsToAllPlayers(const PerSeat<Hand>& playerCards);
    engine::Routine DealRevealedCard(PlayerPosition receiver, bool animation);
    engine::Routine DealRound(int count, PlayerPosition receiver, bool animation);
    engine::Routine DealTo(PlayerPosition position, int count, bool animation);

    // Bidding (deal_bidding.cpp).
    Auction NewAuction() const;
    Auction RestoreAuction(const GameState& gameState) const;
    GameState BiddingSnapshot(const Auction& auction) const;
    engine::Task<Contract> Bidding(Auction auction);
    engine::Task<BidType> ObtainBid(Auction auction);
    engine::Task<BidType> AskForBid(Auction auction);
    void AnnounceBid(const Auction& before, BidType bid, const Contract& after) const;

    // Tricks (deal_tricks.cpp).
    engine::Routine RestoreTricks(GameState gameState);
    GameState PlayingSnapshot() const;
    engine::Routine PlayCards();
    engine::Routine PlayTurn();
    engine::Task<PlayAction> ObtainCardPlay();
    engine::Task<ProjectList> AskForProjects();
    engine::Task<PlayAction> PlayCard();
    void DeclareProjects(const ProjectList& projects);
    void ApplyCardPlay(const PlayAction& action);
    void ShowPlayedCard(PlayerPosition position, const PlayAction& action) const;
    void CalculateTotalPoints() const;

    // Online turns (deal_online.cpp).
    bool IsOnline() const;
    engine::Task<CardsCollection> OnlineDeck();
    engine::Task<BidType> OnlineBid(Auction auction);
    engine::Task<PlayAction> OnlineCardPlay();
    // `decision` is run only if this device turns out to be responsible for the seat.
    engine::Task<TableMove> OnlineTurn(PlayerPosition seat, engine::Task<TableMove> decision);
    bool DecidesFor(PlayerPosition seat, double waited) const;
    float LongestSilence() const;
    engine::Task<TableMove> DecideDeck();
    engine::Task<TableMove> DecideBid(Auction auction);
    engine::Task<TableMove> DecideCardPlay();

    // The replay after an absence (deal_time_machine.cpp).
    bool NeedsTimeMachine(const GameState& gameState) const;
    engine::Routine RunTimeMachine(float time);
    void TimeMachineState(bool state);

    GameManager* game = nullptr;
    Replay replay = Replay::Off;
    // The deck stays whole for the snapshots; the cards before `cardsDealt` have left it.
    CardsCollection cardDeck;
    std::size_t cardsDealt = 0;
    // Holds the hands from the first card dealt, and the contract once there is one.
    DealPlay play;
};

}  // namespace baloot
