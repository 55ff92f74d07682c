/*
 * Runs the bidding of a deal up to the final contract. Bidding loops over an Auction, which holds
 * the rules: it saves a snapshot, obtains a bid for the current player, places it and announces
 * it, until the auction says it is over. ObtainBid decides whether the seat is asked at all and
 * whether the bid takes the online path. What the snapshot saves is what RestoreAuction needs to
 * rebuild the auction.
 */
#include "core/flow/deal_manager.h"
#include "core/flow/game_manager.h"
#include "core/flow/invalid_action_exception.h"
#include "core/flow/table_bridge.h"

namespace baloot {
namespace {

constexpr float kPauseBeforeBid = 1;
constexpr float kPauseBeforeSecondRound = 2;
constexpr float kPauseAfterBidding = 1;

}  // namespace

Auction DealManager::NewAuction() const {
    return {.firstPlayer = FirstPlayer(), .trumpCard = PeekCard(), .gameScore = game->Score()};
}

// Only the progress of the auction comes from the saved state. First player, trump card and score
// are taken from the deal and the game, which must already be in place.
Auction DealManager::RestoreAuction(const GameState& gameState) const {
    Auction auction = NewAuction();
    // NONE leaves the current player as NewAuction set it.
    if (gameState.CurrentPlayer != PlayerPosition::NONE) {
        auction.currentPlayer = gameState.CurrentPlayer;
    }
    auction.contract = gameState.CurrentContract;
    auction.passesLeft = gameState.PassesLeft;
    auction.isFirstRound = gameState.IsFirstRound;
    auction.chooseHokomMode = gameState.ChooseHokomMode;
    auction.isDoubleAllowed = gameState.IsDoubleAllowed;
    auction.isDoubleOffered = gameState.IsDoubleOffered;
    return auction;
}

// The counterpart of RestoreAuction: a field of the auction that is missing from either of them is
// lost on resuming.
GameState DealManager::BiddingSnapshot(const Auction& auction) const {
    return {.PlayerState = PlayerStates::BIDDING,
            .CurrentContract = auction.contract,
            .CardDeck = cardDeck,
            .CurrentPlayer = auction.currentPlayer,
            .PassesLeft = auction.passesLeft,
            .ChooseHokomMode = auction.chooseHokomMode,
            .IsFirstRound = auction.isFirstRound,
            .IsDoubleAllowed = auction.isDoubleAllowed,
            .IsDoubleOffered = auction.isDoubleOffered};
}

engine::Task<Contract> DealManager::Bidding(Auction auction) {
    if (auction.passesLeft == kPassesInADeal && auction.isFirstRound) {
        Table().BiddingRoundAnnouncements(Dealer(), true);
    }
    while (!auction.isBiddingOver) {
        // Taken before the bid, so an auction restored from it still has this bid to come.
        TakeSnapshot(BiddingSnapshot(auction));
        co_await Pause(kPauseBeforeBid);
        Table().StartTimer(auction.currentPlayer, false);

        // Place changes the auction, while the announcement needs the seat and the round from
        // before the bid.
        const Auction before = auction;
        const BidType bid = co_await ObtainBid(before);
        auction.Place(bid);
        // Nobody was asked, so there is nothing to announce and the loop goes on.
        if (bid == BidType::NOBID) continue;

        Table().ResetTimer();
        AnnounceBid(before, bid, auction.contract);
        if (before.isFirstRound && !auction.isFirstRound) {
            co_await Pause(kPauseBeforeSecondRound);
            Table().BiddingRoundAnnouncements(Dealer(), false);
        }
        co_await engine::NextFrame();
    }
    co_await Pause(kPauseAfterBidding);
    co_return auction.FinalContract();
}

// The auction is taken by value, so that the coroutine has its own copy while it is suspended.
engine::Task<BidType> DealManager::ObtainBid(Auction auction) {
    if (IsPassOnly(auction.AllowedBids())) co_return BidType::NOBID;
    if (IsOnline()) co_return co_await OnlineBid(auction);
    co_return co_await AskForBid(auction);
}

engine::Task<BidType> DealManager::AskForBid(Auction auction) {
    const BidList allowedBids = auction.AllowedBids();
    IPlayerManager& player = Seat(auction.currentPlayer);
    const BidType bid = co_await player.AskForBidCR(auction.contract, allowedBids,
                                                    auction.trumpCard, auction.isFirstRound);
    // The player was given the allowed bids, but its answer is still checked. A refused one
    // throws, which ends Bidding as well.
    if (!auction.Accepts(bid)) {
        throw InvalidActionException(auction.currentPlayer,
                                     "Invalid bid: " + std::string(ToString(bid)));
    }
    co_return bid;
}

// A confirmation is shown as the suit it confirms, and the second round has its own word for pass.
void DealManager::AnnounceBid(const Auction& before, BidType bid, const Contract& after) const {
    const BidType shown = bid == BidType::CONFIRM ? ToBidType(after.Type) : bid;
    // The round is the one before the bid, so the pass that ends the first round is still reported
    // as PASS and those of the second as NONE. The table shows PASS for both.
    const BidType spoken = bid == BidType::PASS && !before.isFirstRound ? BidType::NONE : bid;
    Table().ShowBiddingInfo(Seat(before.currentPlayer), shown, false);
    game->GameInfo().InformForBid({before.currentPlayer, spoken, after});
}

}  // namespace baloot
