#include "screens/lobby/lucky/lucky_slots.h"

#include "shell/widgets/animation_manager.h"

namespace baloot {
namespace {

using enum alignment;

struct Frame {
    // In steps of the width grid.
    ui::Vec2 position;
    float degrees;
};

constexpr std::array<Frame, kLuckySlots> kFrames{{{{-26, 14}, 15}, {{0, 24}, 0}, {{26, 14}, -15}}};
constexpr float kFlightSeconds = 0.5F;

}  // namespace

LuckySlots::LuckySlots(const Screen& screen, const ui::Widget& parent)
    : screen(screen), flights(screen.GetRuntime().GetScheduler()) {
    const GUIBaseClass& gui = screen.Gui();
    const ui::Sprite& empty = screen.Skin().LuckyCardBase;
    const ui::Vec2 size{screen.W(22), screen.W(28)};
    for (std::size_t slot = 0; slot < kLuckySlots; ++slot) {
        const std::string number = std::to_string(slot + 1);
        const ui::Widget frame =
            gui.CreateImage(empty, "Card_" + number + "_base", parent,
                            {MiddleCenter, size, kFrames[slot].position * screen.W(1)});
        frame.SetAngle(kFrames[slot].degrees);
        gui.CreateText("get card", frame,
                       {MiddleCenter, {screen.W(16), screen.W(5)}, {0, screen.W(4)}},
                       screen.FontSize(2));
        gui.CreateText(number, frame,
                       {MiddleCenter, {screen.W(10), screen.W(8)}, {0, -screen.W(3)}},
                       screen.FontSize(4));
        faces[slot] = gui.CreateImage(empty, "Card_" + number, frame, {.size = size});
    }
}

void LuckySlots::Show(const LuckyHand& hand) {
    flights.StopAll();
    for (std::size_t slot = 0; slot < kLuckySlots; ++slot) {
        const ui::Widget& face = faces[slot];
        face.SetActive(hand.IsRevealed(slot));
        face.SetSprite(screen.Skin().GetCardThumbFromDeck(hand.Cards()[slot]));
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
    flights.Run(AnimationManager::TransformAnimation(face, flight));
}

}  // namespace baloot
