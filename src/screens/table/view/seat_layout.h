#pragma once

#include <string>

#include "core/foundations/constants.h"
#include "core/rules/player_position.h"
#include "shell/catalogue/sprite_catalogue.h"
#include "shell/widgets/placement.h"

namespace baloot {

// All that differs between the four seats of the table.
struct SeatLayout {
    PlayerPosition position = PlayerPosition::NONE;
    // The names of the seat's widgets begin with it.
    std::string name;
    ui::Sprite SpriteCatalogue::*guestAvatar = nullptr;

    Placement root;
    // Where the seat waits, from its place, before it slides in, and for how many seconds.
    ui::Vec2 entryOffset;
    float entryDelay = 0;

    // Within the root.
    Placement hand;
    float handAngle = 0;
    ui::Vec2 portrait;

    // On the portrait.
    alignment contractBadge = alignment::TopLeft;
    alignment dealerBadge = alignment::TopRight;
    Placement level;
    // Where one row of projects and a bubble of one line stand. Taller ones grow outward.
    Placement projects;
    Placement bubble;
    // The bubble's tail points at the portrait from this share of the bubble's size.
    ui::Vec2 tail;

    // Where the seat's card lands in the trick, and the range of whole degrees that it may lie at.
    ui::Vec2 throwTarget;
    int minTilt = 0;
    int maxTilt = 0;

    // The seat's slot in the last-trick box.
    Placement lastTrickSlot;

    bool IsUser() const { return position == PlayerPosition::SOUTH; }
    // The way from the portrait to the seat's bubble and projects.
    ui::Vec2 Outward() const { return {0, IsUser() ? 1.0F : -1.0F}; }
};

using SeatLayouts = PerSeat<SeatLayout>;

SeatLayouts LayOutSeats(const Constants& grid);

}  // namespace baloot
