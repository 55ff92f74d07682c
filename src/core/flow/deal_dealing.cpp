/*
 * Shuffles the deck and moves its cards into the hands. Cards leave the deck through GetCard,
 * which advances `cardsDealt`, so the order of the calls decides who gets which card. A hand is
 * kept both in `play`, for the rules, and in its seat, and the table is told to draw the same
 * cards. The overload that takes finished hands draws nothing from the deck and serves a deal
 * resumed during its tricks.
 */
#include "core/flow/deal_manager.h"
#include "core/flow/table_bridge.h"
#include "core/foundations/lists.h"
#include "core/foundations/random_provider.h"

namespace baloot {
namespace {

// These must add up to kCardsBeforeBidding, here 3 + 2 = 5, because that branch deals by this list
// and not by `cardsCount`.
constexpr std::array kRoundsBeforeBidding = {3, 2};

PlayerPosition ReceiverOfRevealedCard(const Contract& contract) {
    const bool toPartner = contract.Type == ContractType::ASHKAL;
    return toPartner ? PartnerOf(contract.OriginalBidder) : contract.OriginalBidder;
}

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

engine::Routine DealManager::DealCardsToAllPlayers(int cardsCount, Contract currentContract,
                                                   bool animation) {
    if (cardsCount == kCardsAfterBidding) {
        const PlayerPosition receiver = ReceiverOfRevealedCard(currentContract);
        // The revealed card is the next one in the deck, so it must be drawn before the round. Its
        // receiver ends with 1 + (count - 1) cards, as many as the others.
        co_await DealRevealedCard(receiver, animation);
        co_await DealRound(cardsCount, receiver, animation);
    } else {
        for (const int count : kRoundsBeforeBidding)
            co_await DealRound(count, PlayerPosition::NONE, animation);
    }
}

// The card joins the true hand, but not the one that the seat itself keeps.
engine::Routine DealManager::DealRevealedCard(PlayerPosition receiver, bool animation) {
    const CardsCollection revealed{GetCard()};
    co_await Table().DealCardsToPlayers(receiver, revealed, animation);
    play.playerCards[receiver].Add(revealed);
}

// The seat that received the revealed card takes one card fewer.
engine::Routine DealManager::DealRound(int count, PlayerPosition receiver, bool animation) {
    for (int step = 0; step < kSeatCount; ++step) {
        const PlayerPosition seat = SeatAfter(FirstPlayer(), step);
        const int share = seat == receiver ? count - 1 : count;
        co_await DealTo(seat, share, animation);
    }
}

engine::Routine DealManager::DealTo(PlayerPosition position, int count, bool animation) {
    CardsCollection cards;
    while (cards.Count() < count) cards.Add(GetCard());
    play.playerCards[position].Add(cards);
    Seat(position).AddCards(cards);

    // Without animation the drawing is started but not waited for.
    const engine::RoutineHandle shown = Run(Table().DealCardsToPlayers(position, cards, animation));
    if (animation) co_await shown;
}

void DealManager::DealCardsToAllPlayers(const PerSeat<Hand>& playerCards) {
    for (const PlayerPosition seat : kSeats) {
        // `play` already holds these hands, since RestoreTricks fills it first.
        Seat(seat).AddCards(playerCards[seat]);
        Run(Table().DealCardsToPlayers(seat, playerCards[seat], false));
    }
}

}  // namespace baloot
