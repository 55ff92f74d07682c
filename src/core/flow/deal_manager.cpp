/*
 * Carries a deal through its phases: deck, bidding, contract, tricks and result. PlayDeal picks
 * the phase to enter from the state it is given, and each phase then awaits the next, so the
 * result travels back up the same chain. A snapshot is taken when a phase has settled something,
 * and its PlayerState is what PlayDeal branches on when the deal is resumed. SetDealManager has to
 * come first, because the seats, the scores and the pauses are reached through `game`.
 */
#include "core/flow/deal_manager.h"

#include "core/flow/game_manager.h"
#include "core/flow/table_bridge.h"
#include "core/rules/scoring.h"

namespace baloot {

// PlayFromDeck sets the deck but not `cardsDealt`, so without this reset a second deal would go on
// drawing where the last one stopped. `replay` is left as it is, because a replay can run on
// through several deals.
void DealManager::SetDealManager(GameManager& gameManager) {
    game = &gameManager;
    cardDeck.Clear();
    cardsDealt = 0;
    play = {};
}

void DealManager::AbandonDeal() {
    StopRoutines();
    // The test also protects a call made before the first deal: TimeMachineState writes through
    // `game`, which is still null then.
    if (replay != Replay::Off) TimeMachineState(false);
}

engine::Task<DealResult> DealManager::PlayDeal(GameState gameState) {
    if (replay == Replay::Off && NeedsTimeMachine(gameState)) {
        Run(RunTimeMachine(gameState.TimeMachineDuration));
    }
    // RunTimeMachine changes `replay`, so the mode is tested again. During a replay the busy
    // screen stays up and the table stays undrawn.
    if (replay == Replay::Off) {
        Table().HideBusyScreen();
        Table().SetUpdateUI(true);
    }
    if (gameState.PlayerState == PlayerStates::RESULT) co_return gameState.DealResult;

    Table().DealerPlayer(Dealer());
    if (gameState.PlayerState == PlayerStates::PLAYING && gameState.PlayerCards) {
        co_await RestoreTricks(gameState);
        co_return co_await PlayFromTricks();
    }
    // A new deal that already has its deck was saved after the shuffle, and is dealt again from
    // that same deck.
    if (gameState.PlayerState == PlayerStates::NEWDEAL && gameState.CardDeck.empty()) {
        gameState.CardDeck = co_await ShuffleDeck();
    }
    if (!gameState.CardDeck.IsWholeDeck()) {
        Link().Disconnect(false);
        co_return DealResult{};
    }
    co_return co_await PlayFromDeck(gameState);
}

// Until the first card is played, a deal is rebuilt by dealing its deck again.
engine::Task<DealResult> DealManager::PlayFromDeck(GameState gameState) {
    cardDeck = gameState.CardDeck;
    if (gameState.PlayerState == PlayerStates::CONTRACT) {
        co_await DealCardsToAllPlayers(kCardsBeforeBidding, gameState.CurrentContract, true);
        ShowBiddingState(gameState.CurrentContract);
        if (!gameState.CurrentContract.IsAvailable) co_return DealResult{};
        co_return co_await PlayFromContract(gameState.CurrentContract);
    }

    const bool resumesBidding = gameState.PlayerState == PlayerStates::BIDDING;
    // Saved before the first card is dealt, so that a return at this point finds the same deck. A
    // resumed auction skips both this and the animation.
    if (!resumesBidding) {
        const GameState shuffled{.PlayerState = PlayerStates::NEWDEAL, .CardDeck = cardDeck};
        TakeSnapshot(shuffled);
    }
    co_await DealCardsToAllPlayers(kCardsBeforeBidding, gameState.CurrentContract, !resumesBidding);
    // The card is shown but not drawn. Four seats with five cards each leave `cardsDealt` at 20,
    // so this is cardDeck[20], which DealRevealedCard takes later.
    Table().RevealedCard(PeekCard());
    const Auction auction = resumesBidding ? RestoreAuction(gameState) : NewAuction();
    ShowBiddingState(auction.contract);
    co_return co_await PlayFromBidding(auction);
}

engine::Task<DealResult> DealManager::PlayFromBidding(Auction auction) {
    const Contract contract = co_await Bidding(auction);
    // Only a forged snapshot can let the bidding end on a bid that is not settled.
    if (!IsSuitContract(contract.Type) && !IsNoTrumpContract(contract.Type)) co_return DealResult{};

    // The deck is saved instead of the hands, because PlayFromDeck rebuilds the hands from it.
    const GameState settled{
        .PlayerState = PlayerStates::CONTRACT, .CurrentContract = contract, .CardDeck = cardDeck};
    TakeSnapshot(settled);
    co_return co_await PlayFromContract(contract);
}

engine::Task<DealResult> DealManager::PlayFromContract(Contract contract) {
    Table().ShowContract(contract);
    // From here on the contract is read from the trick, by PlayCard, PlayingSnapshot and
    // PlayFromTricks alike.
    play.trick = Trick(contract, FirstPlayer());
    co_await DealCardsToAllPlayers(kCardsAfterBidding, contract, true);
    co_return co_await PlayFromTricks();
}

engine::Task<DealResult> DealManager::PlayFromTricks() {
    co_await PlayCards();
    // The game's final scores do not include this deal yet; FinishDeal adds it later. With 100
    // points before the deal and 16 from it, the snapshot holds 100 and a result of 16, and a
    // resumed game arrives at 116 without counting the deal twice.
    const GameState scored{.PlayerState = PlayerStates::RESULT,
                           .CurrentContract = play.trick.Contract,
                           .DealResult = PrepareDealResult(play.trick.Contract, play.tally)};
    TakeSnapshot(scored);
    co_return scored.DealResult;
}

void DealManager::ShowBiddingState(const Contract& contract) const {
    if (contract.Type == ContractType::NONE) return;
    Table().ShowBiddingInfo(Seat(contract.OriginalBidder), ToBidType(contract.Type), true);
    if (!contract.IsChallenged()) return;

    constexpr std::pair<bool Contract::*, BidType> kChallenges[] = {
        {&Contract::IsDoubled, BidType::DOUBLE}, {&Contract::IsThree, BidType::THREE},
        {&Contract::IsFour, BidType::FOUR},      {&Contract::IsGahwa, BidType::GAHWA},
        {&Contract::IsLocked, BidType::LOCKED},
    };
    // The order of the list is the order of the calls: with IsDoubled and IsThree set, DOUBLE is
    // shown and then THREE.
    for (const auto& [stands, bid] : kChallenges) {
        if (contract.*stands) Table().ShowBiddingInfo(Seat(contract.BidChallenger), bid, false);
    }
}

void DealManager::TakeSnapshot(GameState state) {
    const PerTeam<int> currentScore = play.CurrentScore();
    state.SouthNorthFinalScore = game->SouthNorthScore();
    state.EastWestFinalScore = game->EastWestScore();
    state.SouthNorthCurrentScore = currentScore.southNorth;
    state.EastWestCurrentScore = currentScore.eastWest;
    state.DealNumber = game->DealNumber();
    state.SenderIndex = Link().GetPlayerRemoteIndex();
    Link().SaveGameState(state);
}

engine::Routine DealManager::Pause(float seconds) const {
    if (!game->isTimeMachineActive) co_await engine::Seconds(seconds);
}

TableBridge& DealManager::Table() const {
    return Use<TableBridge>();
}

MatchLink& DealManager::Link() const {
    return Use<MatchLink>();
}

IPlayerManager& DealManager::Seat(PlayerPosition position) const {
    return (*game)[position];
}

PlayerPosition DealManager::FirstPlayer() const {
    return game->GetFirstPlayerForTheDeal().Position();
}

PlayerPosition DealManager::Dealer() const {
    return game->GetDealer().Position();
}

}  // namespace baloot
