/*
 * Moves the cards of a trick: from a hand to the table, then on to the winner. A thrown card is
 * reparented to the table center and recorded in `trick`; GiveTo shifts the whole trick into
 * `leaving` and starts the flights, and FinishGiving cuts these short. A widget is thus held by
 * one of the two lists, unless TakeAll has handed it to the caller.
 */
#include "screens/table/view/trick_area.h"

namespace baloot {
namespace {

constexpr float kThrowSeconds = 0.4F;
// Halfway through its throw a card lands: it shrinks, and those under it give way.
constexpr float kLandingDelay = 0.2F;
constexpr float kShrinkSeconds = 0.1F;
constexpr ui::Vec2 kLandedScale{0.7F, 0.7F};
constexpr float kNudgeDegrees = 10;

constexpr float kSecondsBetweenCards = 0.05F;
constexpr float kLeavingSeconds = 0.25F;

// One coordinate of a random point in the unit ball: from -1 to 1, and more often near 0.
float RandomDepthInBall(engine::Random& random) {
    while (true) {
        const float depth = random.Between(-1, 1);
        // The chance follows the area of the ball's cross-section at that depth: 0.5 is kept three
        // times in four, 1 and -1 never. About two draws in three are kept, so the loop ends soon.
        if (random.Chance(1 - depth * depth)) return depth;
    }
}

}  // namespace

TrickArea::TrickArea(Screen& screen, const SeatLayouts& layouts)
    : ScreenPart(screen),
      layouts(layouts),
      tableCenter(gui.CreateImage(skin.PIXEL_TRANSPARENT, "tableCenter", screen.Root(),
                                  {MiddleCenter, ui::kZero, {0, H(5)}})) {}

void TrickArea::ThrowCardToTheTable(PlayerPosition seat, Card card, const ui::Widget& go) {
    const ui::Widget shade = go.Child(0);
    go.SetSprite(skin.GetCardFromDeck(card));
    go.SetSize({W(27), W(37)});
    shade.SetSize(go.Size());
    shade.SetActive(false);
    // This comes before the new card joins the table center, so that the card does not nudge
    // itself.
    for (const ui::Widget& lying : tableCenter.Children()) NudgeOutward(lying);

    const SeatLayout& layout = layouts[seat];
    const int tilt = screen.GetRuntime().GetRandom().Next(layout.minTilt, layout.maxTilt);
    Animate(go, {.newParent = tableCenter,
                 .toPosition = layout.throwTarget,
                 .toRotaion = ui::Rotation::FromDegrees(static_cast<float>(tilt)),
                 .duration = kThrowSeconds});
    Animate(go, {.toScale = kLandedScale,
                 .delay = kLandingDelay,
                 .duration = kShrinkSeconds,
                 .overShoot = true});
    trick.push_back({seat, card, go});
}

void TrickArea::NudgeOutward(const ui::Widget& go) {
    const ui::Vec2 position = go.LocalPosition();
    const float turn = kNudgeDegrees * RandomDepthInBall(screen.GetRuntime().GetRandom());
    // The position is relative to the table center, so its direction points outward. The turn, at
    // most 10 degrees either way, is added to the tilt that the card already has.
    const Tween nudge{.toPosition = position + W(1) * ui::Direction(position),
                      .toRotaion = go.LocalRotation() * ui::Rotation::FromDegrees(turn),
                      .delay = kLandingDelay,
                      .duration = kThrowSeconds};
    Animate(go, nudge);
}

void TrickArea::GiveTo(const ui::Widget& winner) {
    // An earlier trick may still be leaving. Its cards must go before `leaving` is overwritten,
    // which holds their widgets.
    FinishGiving();
    leaving = TakeAll();
    Tween flight{.newParent = winner,
                 .toPosition = ui::kZero,
                 .toRotaion = ui::Rotation{},
                 .toScale = ui::kZero,
                 .duration = kLeavingSeconds,
                 .destroy = true};
    for (const ui::Widget& card : leaving) {
        // The delay grows from card to card: the fourth sets off 0.15 seconds after the first.
        flight.delay += kSecondsBetweenCards;
        Animate(card, flight);
    }
}

void TrickArea::FinishGiving() {
    // The animations stop first, so that none goes on with a destroyed card.
    routines.StopAll();
    for (const ui::Widget& card : std::exchange(leaving, {})) card.Destroy();
}

std::vector<ui::Widget> TrickArea::TakeAll() {
    std::vector<ui::Widget> cards;
    // The trick is emptied but no widget is destroyed: that is left to the caller.
    for (const Thrown& thrown : std::exchange(trick, {})) cards.push_back(thrown.go);
    return cards;
}

}  // namespace baloot
