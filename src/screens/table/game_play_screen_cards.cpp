/*
 * Moves cards between the deck, the hands, the trick and the display of the last trick. DealCards
 * fills a hand, PlayCard waits for the user's choice, RemoveCard passes a card from its hand to
 * the trick, and TrickOver gives the trick to the winner. ClearCards brings whatever is left back
 * into the deck. After a deal or a play the hand is ordered anew by `contractType`.
 */
#include <algorithm>

#include "engine/ui/device.h"
#include "screens/table/game_play_screen.h"
#include "screens/table/view/table_view.h"
#include "services/player/player_data.h"

namespace baloot {
namespace {

// A hand holds this many only just after the revealed card has joined it.
constexpr int kHandWithRevealedCard = 6;

constexpr float kPauseAfterBatch = 0.5F;
constexpr float kPauseBeforeDeckLeaves = 0.7F;
constexpr float kClearingSeconds = 2;

bool HoldsFullHand(const TableSeat& seat) {
    return seat.hand.Count() == kHandSize;
}

}  // namespace

void GamePlayScreen::ActivatePublicCard() {
    if (IsShown()) view->deck.Show();
}

void GamePlayScreen::RevealedCard() {
    if (view) view->deck.TurnUp(Skin().PUBLIC_CARD);
}

engine::Routine GamePlayScreen::DealCards(PlayerPosition playerPosition, CardsCollection cards,
                                          bool animation) {
    if (!IsShown()) co_return;
    view->deck.Show();
    if (Shows(playerPosition)) {
        HandFan& hand = view->seats[playerPosition].hand;
        hand.Deal(cards, view->deck.TopCard());
        // The face-up card now belongs to this hand, so the deck stops showing it.
        if (hand.Count() == kHandWithRevealedCard) view->deck.TurnDown();
        hand.ReArrangeCards(contractType, animation);
    }

    // True only after the batch that completes the last hand. While one seat is still short of
    // kHandSize, an animated deal keeps the deck on the table.
    const bool dealtOut = std::ranges::all_of(view->seats, HoldsFullHand);
    if (dealtOut) co_await engine::Seconds(kPauseBeforeDeckLeaves);
    // Without animation the deck is hidden after each batch, and the next call shows it again.
    if (dealtOut || !animation) {
        view->deck.Hide();
        view->seats[PlayerPosition::SOUTH].hand.Offer({});
    }
    co_await engine::Seconds(kPauseAfterBatch);
}

engine::Task<std::optional<Card>> GamePlayScreen::PlayCard(CardsCollection allowedCards) {
    // With nothing to choose from the wait would have no valid answer, so it ends before it
    // starts.
    if (!IsShown() || allowedCards.empty()) co_return std::nullopt;
    if (Record().GetVibrationState()) Use<engine::DeviceControls>().Vibrate();
    view->chat.ActivateChat();
    const Card card = co_await view->choice.Choose(allowedCards);
    co_return card;
}

void GamePlayScreen::RemoveCard(PlayerPosition playerPosition, Card card) {
    if (!Shows(playerPosition)) return;
    view->deck.Hide();
    HandFan& hand = view->seats[playerPosition].hand;
    const ui::Widget go = hand.Take(card);
    hand.ReArrangeCards(contractType, true);
    // If the hand gives no widget for the card, nothing is thrown, though the hand has been put in
    // order.
    if (go) view->trick.ThrowCardToTheTable(playerPosition, card, go);
}

void GamePlayScreen::TrickOver(PlayerPosition trickWinner) {
    if (!Shows(trickWinner)) return;
    // The last trick is copied from the cards on the table before GiveTo sends them to the winner.
    for (const TrickArea::Thrown& thrown : view->trick.Cards()) {
        view->lastTrick.Show(thrown.seat, thrown.card, thrown.seat == trickWinner);
    }
    view->trick.GiveTo(view->seats[trickWinner].panel.Root());
}

// The cards are given up before the wait, which only leaves time for their flights. Without
// animation there is no wait.
engine::Routine GamePlayScreen::ClearHandUI(bool animation) {
    if (view) ClearCards(animation);
    if (animation) co_await engine::Seconds(kClearingSeconds);
}

// The hands and the trick give their cards up at once, so the next deal finds them empty however
// soon it comes.
void GamePlayScreen::ClearCards(bool animation) {
    Deck& deck = view->deck;
    deck.TurnDown();
    for (const PlayerPosition seat : kSeats) {
        Tween flight{.toRotaion = ui::Rotation{}};
        // Only the user's cards are given a target scale; the other hands fly back with just their
        // rotation reset.
        if (seat == PlayerPosition::SOUTH) flight.toScale = kUserCardScaleInDeck;
        deck.Gather(view->seats[seat].hand.TakeAll(), flight);
    }
    deck.Gather(view->trick.TakeAll(), {});
    if (!animation) {
        deck.FinishGathering();
        view->trick.FinishGiving();
    }
}

}  // namespace baloot
