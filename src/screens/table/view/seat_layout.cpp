/*
 * Turns the screen's grid of widths and heights into the placements of the four seats. The seat
 * widgets read their anchors, offsets and angles from the result, so a number changed here moves
 * things in several classes at once. The user's seat has its bubble and projects above the
 * portrait, the other three below it, in agreement with Outward.
 */
#include "screens/table/view/seat_layout.h"

namespace baloot {

// One table of the four seats, which reads best whole.
// NOLINTNEXTLINE(readability-function-size)
SeatLayouts LayOutSeats(const Constants& grid) {
    using enum alignment;
    const auto& w = grid.widths;
    const auto& h = grid.heights;
    const ui::Vec2 root{w[15], w[15]};
    const ui::Vec2 hand{w[30], w[30]};
    const ui::Vec2 crown{w[4], w[4]};
    const ui::Vec2 slot{w[7], w[9]};
    // Applied with the sign that leads from the corner into the portrait: negative x at a right
    // corner, positive x at a left one, negative y at the top.
    const float inset = w[5] / 2;
    // From the top of the user's portrait. What that seat shows stands above the cards, so that
    // they can be read during a turn.
    const float userCardsTop = (h[7] + w[27] / 2 + w[18]) - (h[10] + w[10]);

    // In userCardsTop, h[10] + w[10] is the portrait's top edge, as its middle is at h[10] and
    // SeatPanel makes it W(20) tall. The hand holder's middle is at h[7], and w[27] / 2 is the
    // height at which PoseInFan puts the middle of the user's fan.
    const SeatLayout south{
        .position = PlayerPosition::SOUTH,
        .name = "SouthPlayer",
        .guestAvatar = &SpriteCatalogue::AVATAR_GUEST_1_,
        .root = {BottomCenter, root},
        .entryOffset = {0, -h[15]},
        .entryDelay = 0.1F,
        .hand = {MiddleCenter, {w[90], w[25]}, {0, h[7]}},
        .portrait = {0, h[10]},
        .contractBadge = TopLeft,
        .dealerBadge = TopRight,
        .level = {BottomRight, {w[7], w[7]}, {w[3], w[2]}},
        .projects = {TopCenter, ui::kZero, {0, userCardsTop + w[10]}},
        .bubble = {TopCenter, ui::kZero, {0, userCardsTop + w[7]}},
        .tail = {0, -0.5F},
        .throwTarget = {0, -w[5]},
        .minTilt = -90,
        .maxTilt = 90,
        .lastTrickSlot = {BottomCenter, slot, {0, w[11]}},
    };
    // The bubble and projects hang from the portrait's left corner, towards the middle of the
    // table. The tail's 0.25 then sets it a quarter of the bubble's width to the right, back
    // towards the portrait.
    const SeatLayout east{
        .position = PlayerPosition::EAST,
        .name = "EastPlayer",
        .guestAvatar = &SpriteCatalogue::AVATAR_GUEST_4,
        .root = {MiddleRight, root, {0, h[9]}},
        .entryOffset = {w[25], 0},
        .entryDelay = 0.2F,
        .hand = {MiddleCenter, hand},
        .handAngle = -90,
        .portrait = {-w[12], 0},
        .contractBadge = TopLeft,
        .dealerBadge = BottomLeft,
        .level = {TopRight, crown, {-inset, -inset}},
        .projects = {BottomLeft, ui::kZero, {0, -w[16]}},
        .bubble = {BottomLeft, ui::kZero, {0, -w[5]}},
        .tail = {0.25F, 0.5F},
        .throwTarget = {w[5], 0},
        .minTilt = -180,
        .maxTilt = 0,
        .lastTrickSlot = {MiddleRight, slot, {-w[11], 0}},
    };
    const SeatLayout north{
        .position = PlayerPosition::NORTH,
        .name = "NorthPlayer",
        .guestAvatar = &SpriteCatalogue::AVATAR_GUEST_3,
        .root = {TopCenter, root},
        .entryOffset = {0, h[15]},
        .entryDelay = 0.1F,
        .hand = {MiddleCenter, hand},
        .portrait = {0, -h[7]},
        .contractBadge = BottomLeft,
        .dealerBadge = BottomRight,
        .level = {TopLeft, crown, {inset, -inset}},
        .projects = {BottomCenter, ui::kZero, {0, -w[10]}},
        .bubble = {BottomCenter, ui::kZero, {0, -w[5]}},
        .tail = {0, 0.5F},
        .throwTarget = {0, w[5]},
        .minTilt = -90,
        .maxTilt = 90,
        .lastTrickSlot = {TopCenter, slot, {0, -w[11]}},
    };
    // The mirror image of the east seat: x offsets and the hand's angle change sign, left and
    // right corners swap, and the tilt range -180 to 0 becomes 0 to 180. A change to one side
    // usually needs its counterpart on the other.
    const SeatLayout west{
        .position = PlayerPosition::WEST,
        .name = "WestPlayer",
        .guestAvatar = &SpriteCatalogue::AVATAR_GUEST_2,
        .root = {MiddleLeft, root, {0, h[9]}},
        .entryOffset = {-w[25], 0},
        .entryDelay = 0.2F,
        .hand = {MiddleCenter, hand},
        .handAngle = 90,
        .portrait = {w[12], 0},
        .contractBadge = TopRight,
        .dealerBadge = BottomRight,
        .level = {TopLeft, crown, {inset, -inset}},
        .projects = {BottomRight, ui::kZero, {0, -w[16]}},
        .bubble = {BottomRight, ui::kZero, {0, -w[5]}},
        .tail = {-0.25F, 0.5F},
        .throwTarget = {-w[5], 0},
        .minTilt = 0,
        .maxTilt = 180,
        .lastTrickSlot = {MiddleLeft, slot, {w[11], 0}},
    };
    // The seats are matched by their order here, not by their position fields, so the order must
    // agree with how PerSeat is indexed by a seat.
    return {{south, east, north, west}};
}

}  // namespace baloot
