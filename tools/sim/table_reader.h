#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/rules/cards_collection.h"
#include "core/rules/player_position.h"
#include "sim/device.h"

namespace sim {

// Reads a device's card table off its widgets, as somebody who looks at the screen would. The table
// must have been built, and the reader must not outlive the app.
class TableReader {
public:
    explicit TableReader(const Device& device);

    // The first widget of the table with that name, shown or not. Throws a Failure if none has it.
    ui::Widget Named(std::string_view name) const;
    // Such as the "Avatar" of NORTH, which is named "NorthPlayerAvatar".
    ui::Widget Named(baloot::PlayerPosition seat, std::string_view part) const;

    // The widgets of a seat's cards, from the first of the fan to the last.
    std::vector<ui::Widget> Hand(baloot::PlayerPosition seat) const;
    // No card for one that lies face down.
    baloot::Card FaceOf(const ui::Widget& card) const;
    static bool IsDimmed(const ui::Widget& card) { return card.Child(0).IsActive(); }

    baloot::CardsCollection UserCards() const;
    baloot::CardsCollection TrickCards() const;
    // By seat from SOUTH on; none while the box is empty.
    baloot::CardsCollection LastTrickCards() const;

    // Each is NONE unless exactly one seat is marked.
    baloot::PlayerPosition LastTrickWinner() const;
    baloot::PlayerPosition Dealer() const;
    baloot::PlayerPosition Bidder() const;

    baloot::PerTeam<int> GameScore() const { return ScoreIn(gameScore); }
    baloot::PerTeam<int> DealScore() const { return ScoreIn(dealScore); }

private:
    static baloot::PerTeam<int> ScoreIn(const ui::Widget& row);
    baloot::CardsCollection FacesIn(const ui::Widget& holder) const;

    const baloot::SkinManager& skin;
    ui::Widget root;
    baloot::PerSeat<ui::Widget> hands;
    baloot::PerSeat<ui::Widget> dealerBadges;
    baloot::PerSeat<ui::Widget> contractBadges;
    ui::Widget trick;
    ui::Widget lastTrick;
    ui::Widget gameScore;
    ui::Widget dealScore;
};

}  // namespace sim
