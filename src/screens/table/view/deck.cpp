/*
 * Builds the pile and moves it and the cards that fly into it. The pop-in has its own handle so
 * that it can be stopped alone, while FinishGathering stops all of the deck's routines.
 */
#include "screens/table/view/deck.h"

#include "screens/common/entrance.h"

namespace baloot {
namespace {

constexpr float kPileAngle = -10;
constexpr float kPopDelay = 0.4F;
constexpr float kSecondsBetweenCards = 0.1F;
constexpr float kFlightSeconds = 0.4F;

}  // namespace

Deck::Deck(Screen& screen) : ScreenPart(screen) {
    const Placement card{.size = {W(18), W(25)}};
    mainDeck = gui.CreateImage(skin.DECK_BACKGROUND, "MainDeck", screen.Root(), card);
    mainDeck.SetAngle(kPileAngle);
    publicCard = gui.CreateImage(skin.DECK_BACKGROUND, "PublicCard", mainDeck, card);
    // Undoes the tilt inherited from the pile, so the top card stands upright.
    publicCard.SetAngle(-kPileAngle);
}

void Deck::PopIn() {
    popping.Stop();
    mainDeck.SetLocalScale(ui::kZero);
    popping = Animate(mainDeck, EntryTween({.toScale = ui::kOne, .delay = kPopDelay}));
}

// A resumed game may hide the deck before it has popped in, which would show it again.
void Deck::Hide() {
    popping.Stop();
    // A stopped pop-in may leave the scale at zero, and Show does not restore it.
    mainDeck.SetLocalScale(ui::kOne);
    mainDeck.SetActive(false);
}

void Deck::Gather(const std::vector<ui::Widget>& cards, Tween flight) {
    // Cards that have landed are destroyed and test false.
    std::erase_if(flying, [](const ui::Widget& card) { return !card; });
    flight.newParent = publicCard;
    flight.toPosition = ui::kZero;
    flight.duration = kFlightSeconds;
    flight.destroy = true;
    for (const ui::Widget& card : cards) {
        Animate(card, flight);
        // The third card leaves 0.2 seconds after the first.
        flight.delay += kSecondsBetweenCards;
        flying.push_back(card);
    }
}

void Deck::FinishGathering() {
    routines.StopAll();
    for (const ui::Widget& card : std::exchange(flying, {})) card.Destroy();
}

}  // namespace baloot
