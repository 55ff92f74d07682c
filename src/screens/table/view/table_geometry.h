#pragma once

#include <span>
#include <vector>

#include "core/foundations/constants.h"
#include "core/rules/cards_collection.h"
#include "core/rules/player_position.h"
#include "engine/ui/geometry.h"

// Where things lie on the card table, apart from any widget.
namespace baloot {

// The cards from strongest to weakest, or none for a type that is only a step of the bidding.
CardsCollection Sort(CardsCollection cards, ContractType contract);

// A hand as it is fanned, from its first card to its last: weakest first, trumps at the end.
CardsCollection FanOrder(const CardsCollection& cards, ContractType contract);

struct FanPose {
    ui::Vec2 position;
    float angle = 0;
};

// Of card `index` in a hand of `count`, within the seat's hand holder.
FanPose PoseInFan(const Constants& grid, PlayerPosition seat, int index, int count);

struct PhrasePlace {
    ui::Vec2 position;
    // What the button grows by at its left and at its right, to fill its row.
    float sidePadding = 0;
};

// Flows buttons of the given sizes into rows that are each stretched to `width`. The rows go down
// from `firstRow` above the centre, and each has `padding` above and below its buttons.
std::vector<PhrasePlace> JustifyPhrases(std::span<const ui::Vec2> sizes, float width, float padding,
                                        float firstRow);

}  // namespace baloot
