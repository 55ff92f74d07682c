#include "core/flow/deal_manager.h"
#include "core/flow/table_bridge.h"
#include "core/foundations/lists.h"
#include "core/foundations/random_provider.h"

namespace baloot {
namespace {

constexpr std::array kRoundsBeforeBidding = {3, 2};
constexpr int kCardsAfterBidding = 3;

}  // namespace

engine::Task<CardsCollection> DealManager::ShuffleDeck() {
    if (IsOnline()) co_return co_await OnlineDeck();
    co_return ShuffledDeck();
}

CardsCollection DealManager::ShuffledDeck() const {
    CardsCollection deck = CardsCollection::FullDeckOfCards();
    Shuffle(deck, RandomProvider::Instance(GetRuntime()));
    return deck;
}

engine::Routine DealManager::DealFirstCards(bool animation) {
    for (const int count : kRoundsBeforeBidding) {
        for (int step = 0; step < kSeatCount; ++step) {
            co_await DealTo(SeatAfter(FirstPlayer(), step), count, animation);
        }
    }
}

// The revealed card goes to the bidder, or under Ashkal to the bidder's partner, in place of one
// from the deck. It joins the true hand but not the one that the seat itself keeps.
engine::Routine DealManager::DealLastCards(Contract contract) {
    const bool toPartner = contract.Type == ContractType::ASHKAL;
    const PlayerPosition receiver =
        toPartner ? PartnerOf(contract.OriginalBidder) : contract.OriginalBidder;
    const CardsCollection revealed{GetCard()};
    co_await Table().DealCardsToPlayers(receiver, revealed, true);
    play.playerCards[receiver].Add(revealed);

    for (int step = 0; step < kSeatCount; ++step) {
        const PlayerPosition seat = SeatAfter(FirstPlayer(), step);
        const int count = seat == receiver ? kCardsAfterBidding - 1 : kCardsAfterBidding;
        co_await DealTo(seat, count, true);
    }
}

engine::Routine DealManager::DealTo(PlayerPosition position, int count, bool animation) {
    CardsCollection cards;
    while (cards.Count() < count) cards.Add(GetCard());
    play.playerCards[position].Add(cards);
    Seat(position).AddCards(cards);

    const engine::RoutineHandle shown = Run(Table().DealCardsToPlayers(position, cards, animation));
    if (animation) co_await shown;
}

void DealManager::RestoreHands() {
    for (const PlayerPosition seat : kSeats) {
        Seat(seat).AddCards(play.playerCards[seat]);
        Run(Table().DealCardsToPlayers(seat, play.playerCards[seat], false));
    }
}

}  // namespace baloot
