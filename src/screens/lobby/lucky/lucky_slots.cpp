/*
 * Builds three tilted frames, each with a printed number and a card face on top, and changes only
 * the faces afterwards. Show brings the faces in line with a hand and gives each its picture,
 * hidden ones included. FlyIn relies on that: it only switches a face on and animates it, so Show
 * must have run with the same hand first.
 */
#include "screens/lobby/lucky/lucky_slots.h"

namespace baloot {
namespace {

struct Frame {
    // In steps of the width grid.
    ui::Vec2 position;
    float degrees;
};

constexpr std::array<Frame, kLuckySlots> kFrames{{{{-26, 14}, 15}, {{0, 24}, 0}, {{26, 14}, -15}}};
constexpr float kFlightSeconds = 0.5F;

}  // namespace

LuckySlots::LuckySlots(Screen& screen, const ui::Widget& parent) : ScreenPart(screen) {
    const ui::Sprite& empty = skin.LuckyCardBase;
    const ui::Vec2 size{W(22), W(28)};
    for (std::size_t slot = 0; slot < kLuckySlots; ++slot) {
        const std::string number = std::to_string(slot + 1);
        const ui::Widget frame =
            gui.CreateImage(empty, "Card_" + number + "_base", parent,
                            {MiddleCenter, size, kFrames[slot].position * W(1)});
        frame.SetAngle(kFrames[slot].degrees);
        screen.CreateLabel(UiText::GetCard, frame, {MiddleCenter, {W(16), W(5)}, {0, W(4)}},
                           FontSize(2));
        gui.CreateText(number, frame, {MiddleCenter, {W(10), W(8)}, {0, -W(3)}}, FontSize(4));
        // The face is a child of its frame, so position zero and angle zero lay it exactly on the
        // tilted frame.
        faces[slot] = gui.CreateImage(empty, "Card_" + number, frame, {.size = size});
    }
}

void LuckySlots::Show(const LuckyHand& hand) {
    // A flight still running would go on moving a face after the reset below.
    routines.StopAll();
    for (std::size_t slot = 0; slot < kLuckySlots; ++slot) {
        const ui::Widget& face = faces[slot];
        face.SetActive(hand.IsRevealed(slot));
        face.SetSprite(skin.GetCardThumbFromDeck(hand.Cards()[slot]));
        face.SetLocalPosition(ui::kZero);
        face.SetLocalScale(ui::kOne);
        face.SetAngle(0);
    }
}

void LuckySlots::FlyIn(std::size_t slot, const ui::Widget& source) {
    const ui::Widget& face = faces.at(slot);
    face.SetActive(true);
    face.SetCanvasPosition(source.CanvasPosition());
    face.SetLocalScale(ui::kZero);
    face.SetAngle(180);
    const Tween flight{.toPosition = ui::kZero,
                       .toRotaion = ui::Rotation::FromDegrees(0),
                       .toScale = ui::kOne,
                       .duration = kFlightSeconds,
                       .overShoot = true};
    Animate(face, flight);
}

}  // namespace baloot
