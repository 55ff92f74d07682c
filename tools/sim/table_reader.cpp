/*
 * Turns the widgets of the game screen back into cards, seats and scores. The constructor looks up
 * the fixed parts of the table by name, once, and the readings go through those handles to
 * whatever children, sprites, texts and active flags they have at that moment. A card is
 * recognised by its sprite, and a seat by being the one that is marked.
 */
#include "sim/table_reader.h"

#include "core/foundations/lists.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace sim {
namespace {

using baloot::CardsCollection;
using baloot::PlayerPosition;

constexpr baloot::PerSeat<std::string_view> kSeatNames{
    {"SouthPlayer", "EastPlayer", "NorthPlayer", "WestPlayer"}};

// Searches depth first, a parent ahead of its children and hidden widgets included, and gives an
// empty widget, which tests false, when the name is absent.
ui::Widget Search(const ui::Widget& widget, std::string_view name) {
    if (widget.Name() == name) return widget;
    for (const ui::Widget& child : widget.Children()) {
        if (ui::Widget found = Search(child, name)) return found;
    }
    return {};
}

template <class Predicate>
PlayerPosition OnlySeat(Predicate isMarked) {
    if (std::ranges::count_if(baloot::kSeats, isMarked) != 1) return PlayerPosition::NONE;
    return *std::ranges::find_if(baloot::kSeats, isMarked);
}

}  // namespace

// Members are initialised in the order of their declaration, so the root that Named searches has
// to stay declared ahead of the widgets.
TableReader::TableReader(const Device& device)
    : skin(device.Get<baloot::SkinManager>()),
      root(device.Shell().RootOf(baloot::Screens::GAME)),
      trick(Named("tableCenter")),
      lastTrick(Named("cards")),
      gameScore(Named("finalScore")),
      dealScore(Named("currentScore")) {
    for (const PlayerPosition seat : baloot::kSeats) {
        hands[seat] = Named(seat, "Deck");
        dealerBadges[seat] = Named(seat, "DealerBase");
        contractBadges[seat] = Named(seat, "ContractBase");
    }
}

ui::Widget TableReader::Named(std::string_view name) const {
    ui::Widget found = Search(root, name);
    if (!found) throw Failure("the table has no " + std::string(name));
    return found;
}

ui::Widget TableReader::Named(PlayerPosition seat, std::string_view part) const {
    return Named(std::string(kSeatNames[seat]).append(part));
}

std::vector<ui::Widget> TableReader::Hand(PlayerPosition seat) const {
    return hands[seat].Children();
}

baloot::Card TableReader::FaceOf(const ui::Widget& card) const {
    return baloot::SkinManager::GetCard(baloot::IndexOf(skin.ActiveDeckOfCards, card.GetSprite()));
}

CardsCollection TableReader::FacesIn(const ui::Widget& holder) const {
    CardsCollection cards;
    for (int i = 0; i < holder.ChildCount(); ++i) cards.Add(FaceOf(holder.Child(i)));
    return cards;
}

CardsCollection TableReader::UserCards() const {
    return FacesIn(hands[PlayerPosition::SOUTH]);
}

CardsCollection TableReader::TrickCards() const {
    return FacesIn(trick);
}

CardsCollection TableReader::LastTrickCards() const {
    CardsCollection cards;
    for (const ui::Widget& slot : lastTrick.Children()) {
        // Hidden slots leave no gap: with the first and third slots shown, the result has two
        // cards, and the second is the third slot's.
        if (!slot.IsActive()) continue;
        cards.Add(baloot::SkinManager::GetCard(skin.GetCardThumbIndex(slot.GetSprite())));
    }
    return cards;
}

PlayerPosition TableReader::LastTrickWinner() const {
    return OnlySeat([this](PlayerPosition seat) {
        const ui::Widget slot = lastTrick.Child(baloot::SeatIndex(seat));
        // The winner's slot is the one that is shown without being dimmed.
        return slot.IsActive() && !IsDimmed(slot);
    });
}

PlayerPosition TableReader::Dealer() const {
    return OnlySeat([this](PlayerPosition seat) { return dealerBadges[seat].IsActive(); });
}

PlayerPosition TableReader::Bidder() const {
    return OnlySeat([this](PlayerPosition seat) { return contractBadges[seat].IsActive(); });
}

baloot::PerTeam<int> TableReader::ScoreIn(const ui::Widget& row) {
    // std::stoi throws its own exceptions, not a Failure, on a text that does not start with a
    // number.
    return {std::stoi(row.Child(0).Text()), std::stoi(row.Child(1).Text())};
}

}  // namespace sim
