/*
 * Shows bursts of confetti without storing a single piece. Play gives the burst a new number, Step
 * ages it, and Draw seeds a generator with that number, so the same pieces come out at each draw
 * and are placed for the current age.
 */
#include "engine/ui/confetti.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/random.h"

namespace ui {
namespace {

constexpr float kAirDrag = 2.6F;  // The rate at which a piece loses its launch speed.
constexpr float kFadeSeconds = 0.6F;
constexpr float kSway = 28;

struct Piece {
    Vec2 launch;
    float fallSpeed = 0;
    float spin = 0;
    float flutter = 0;
    Vec2 size;
};

Piece NextPiece(const ConfettiStyle& style, engine::Random& random) {
    // A spread of 60 degrees gives headings from -30 to 30 off straight up.
    const float heading = random.Between(-0.5F, 0.5F) * style.spreadDegrees;
    const float speed = random.Between(0.25F, 1) * style.speed;
    return {.launch = Affine::From(kZero, Rotation::FromDegrees(heading), kOne).Apply({0, speed}),
            .fallSpeed = random.Between(380, 620),
            .spin = random.Between(-400, 400),
            .flutter = random.Between(5, 12),
            .size = {random.Between(20, 34), random.Between(12, 18)}};
}

Affine PlaceAt(const Piece& piece, float age) {
    // The integral of exp(-2.6 t), in seconds of launch speed. It levels off near 0.38, so a
    // launch at 1000 carries a piece about 385 units, while the fall starts slowly and nears
    // `fallSpeed`.
    const float coasted = (1 - std::exp(-kAirDrag * age)) / kAirDrag;
    const Vec2 drift{kSway * std::sin(piece.flutter * age / 2), -piece.fallSpeed * (age - coasted)};
    return Affine::From(piece.launch * coasted + drift, Rotation::FromDegrees(piece.spin * age),
                        {1, std::cos(piece.flutter * age)});
}

}  // namespace

void Confetti::Play() {
    ++bursts;
    age = 0;
    // Without colours, Draw would take a remainder by zero.
    playing = !style.colors.empty();
}

void Confetti::Step(float seconds) {
    age += seconds;
    if (age >= style.seconds) Stop();
}

void Confetti::Draw(const Affine& toCanvas, DrawList& frame) const {
    if (!playing) return;
    // A burst of 3 seconds is half faded at 2.7, as 0.3 / 0.6 is 0.5.
    const float opacity = std::min(1.0F, (style.seconds - age) / kFadeSeconds);
    engine::Random random(bursts);
    for (int i = 0; i < style.pieces; ++i) {
        const Piece piece = NextPiece(style, random);
        const Color color = style.colors[static_cast<std::size_t>(i) % style.colors.size()];
        frame.items.push_back({.toCanvas = toCanvas * PlaceAt(piece, age),
                               .color = color.WithAlpha(color.a * opacity),
                               .size = piece.size});
    }
}

}  // namespace ui
