/*
 * Keeps the cards of one seat and lays them out as a fan. Deal adds them hidden, ReArrangeCards
 * gives each its place, and Offer and Settle switch taps and shades. Take and TakeAll hand the
 * widgets over to the caller, after which the hand no longer touches them.
 */
#include "screens/table/view/hand_fan.h"

#include <algorithm>

#include "screens/table/view/table_geometry.h"

namespace baloot {
namespace {

constexpr float kSecondsBetweenCards = 0.1F;
constexpr float kFlightSeconds = 0.5F;

void Dim(const ui::Widget& card, bool dimmed) {
    card.Child(0).SetActive(dimmed);
}

}  // namespace

HandFan::HandFan(Screen& screen, const SeatLayout& layout, const SeatPanel& panel)
    : ScreenPart(screen), layout(layout), holder(panel.HandHolder()) {}

const HandFan::HeldCard* HandFan::Find(const ui::Widget& go) const {
    const auto found = std::ranges::find(held, go, &HeldCard::go);
    return found == held.end() ? nullptr : &*found;
}

void HandFan::Deal(const CardsCollection& cards, const ui::Widget& deck) {
    for (int i = 0; i < cards.Count(); ++i) {
        // A card that is dealt twice is still held once.
        Take(cards[i]).Destroy();
        // Created on the deck to start from its place, then moved to the holder, whose coordinates
        // the fan uses.
        const ui::Widget go = CreateCard(cards[i], "card_" + std::to_string(i), deck);
        go.SetActive(false);
        go.SetParent(holder, ui::Keep::PlaceOnScreen);
        held.push_back({cards[i], go});
    }
}

ui::Widget HandFan::CreateCard(Card card, const std::string& name, const ui::Widget& deck) const {
    ui::Widget go;
    if (layout.IsUser()) {
        go = CreatePictureButton(skin.GetCardFromDeck(card), name, deck, {.size = {W(27), W(36)}});
        // Stays off until Offer allows the card.
        go.SetClickEnabled(false);
        go.SetLocalScale(kUserCardScaleInDeck);
    } else {
        go = gui.CreateImage(skin.DECK_BACKGROUND, name, deck, {.size = {W(18), W(25)}});
    }
    // Must be the first child created, because Dim reaches the shade as child 0.
    gui.CreateImage(skin.CARD_SHADE_BIG, "shade", go, {.size = go.Size()});
    Dim(go, false);
    return go;
}

// `held` keeps the order of dealing; only the places and the drawing order follow the contract.
void HandFan::ReArrangeCards(ContractType contract, bool animation) {
    CardsCollection cards;
    for (const HeldCard& entry : held) cards.Add(entry.card);

    int index = 0;
    for (const Card card : FanOrder(cards, contract)) {
        HeldCard& entry = *std::ranges::find(held, card, &HeldCard::card);
        const FanPose pose = PoseInFan(screen.Grid(), layout.position, index, Count());
        // Set before the move ends, so that CardChoice can lift a card from its final place even
        // while it is still flying.
        entry.rest = pose.position;
        // Done in fan order, so each card lies over the one before it.
        entry.go.BringToFront();
        // The card at index 3 starts after 0.3 seconds and arrives at 0.8.
        if (animation) {
            Animate(entry.go, {.toPosition = pose.position,
                               .toRotaion = ui::Rotation::FromDegrees(pose.angle),
                               .toScale = ui::kOne,
                               .delay = kSecondsBetweenCards * static_cast<float>(index),
                               .duration = kFlightSeconds});
        } else {
            entry.go.SetActive(true);
            entry.go.SetLocalPosition(pose.position);
            entry.go.SetAngle(pose.angle);
            entry.go.SetLocalScale(ui::kOne);
        }
        ++index;
    }
}

void HandFan::Offer(const CardsCollection& allowed) const {
    for (const HeldCard& entry : held) {
        entry.go.SetClickEnabled(allowed.Contains(entry.card));
        Dim(entry.go, !allowed.Contains(entry.card));
    }
}

void HandFan::Settle(Card chosen) const {
    for (const HeldCard& entry : held) {
        entry.go.SetClickEnabled(false);
        Dim(entry.go, entry.card != chosen);
    }
}

// The hand's moves end here, or one of them might pull the card back to its place in the fan.
ui::Widget HandFan::Take(Card card) {
    const auto found = std::ranges::find(held, card, &HeldCard::card);
    // A card that is not held leaves the moves of the others running.
    if (found == held.end()) return {};
    // This stops every card of the hand, so the others stay where they are until the next
    // ReArrangeCards.
    routines.StopAll();
    // Copied first, because erasing the entry invalidates `found`.
    ui::Widget go = found->go;
    held.erase(found);
    return go;
}

std::vector<ui::Widget> HandFan::TakeAll() {
    routines.StopAll();
    std::vector<ui::Widget> cards;
    for (const HeldCard& entry : std::exchange(held, {})) cards.push_back(entry.go);
    return cards;
}

}  // namespace baloot
