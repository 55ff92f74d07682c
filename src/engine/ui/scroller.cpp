/*
 * Content moves within a view by drag, wheel or glide, and its position is measured between the
 * two centres. Each step of a drag updates a velocity, and letting go turns it into a glide that
 * slows down and springs back from past the end. These moves share one function that marks the
 * view changed and tells the listener, whereas the correction after a layout is silent. A step
 * returns false once the content rests.
 */
#include "engine/ui/scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/element.h"

namespace ui {
namespace {

constexpr float kUnitsPerNotch = 140;
constexpr float kPullResistance = 0.6F;  // The share of a pull past the end that is not followed.
constexpr float kRestingSpeed = 12;
constexpr float kRestingDistance = 0.5F;

// Rates of decay, for each second.
constexpr float kFriction = 2;
constexpr float kBrakePastEnd = 30;
constexpr float kSpring = 12;
constexpr float kVelocitySmoothing = 20;

float Remaining(float rate, float seconds) {
    // Exponential decay makes the result independent of the frame rate: two steps of 0.1 seconds
    // leave as much as one of 0.2.
    return std::exp(-rate * seconds);
}

float ShareAlong(float position, float slack) {
    if (slack <= 0) return position < slack ? 1 : 0;
    // A slack of 100 gives 0 at position 100, a half at 0 and 1 at -100.
    return (slack - position) / (2 * slack);
}

}  // namespace

Vec2 Scroller::Share() const {
    if (!content) return kZero;
    return {ShareAlong(Position().x, Slack().x), ShareAlong(Position().y, Slack().y)};
}

void Scroller::KeepInPlace() {
    if (!CanScroll() || !options.bounded) return;
    Vec2 position = Position();
    if (options.vertical) {
        const float slack = Slack().y;
        // Starts at the top, then holds the top edge still: content that grows by 40 raises the
        // slack by 20, so its centre drops by 20.
        const float shift = lastSlack ? *lastSlack - slack : -slack - position.y;
        position.y += shift;
        // The drag's reference points move along, or the shift would pass for a movement of the
        // finger.
        grip.y += shift;
        lastPosition.y += shift;
        lastSlack = slack;
    }
    // A drag or a glide may be past the end, so only resting content is pulled back.
    if (state == State::Resting) position -= Overshoot(position);
    Place(position);
}

void Scroller::BeginDrag(Vec2 point) {
    if (!CanScroll()) return;
    state = State::Dragged;
    lastPosition = Position();
    grip = lastPosition - point;
    Halt();
    // Tells the listener where the drag starts, since the app may have moved the content itself.
    Notify(onScrolled, Share());
}

void Scroller::DragTo(Vec2 point) {
    if (!CanScroll()) return;
    const Vec2 wanted = Position() + (point + grip - Position()) * FreeAxes();
    // A pull of 100 past the end shows as 40.
    ScrollTo(wanted - Overshoot(wanted) * kPullResistance);
}

void Scroller::EndDrag() {
    state = State::Gliding;
    if (!options.inertia) Halt();
}

void Scroller::TurnWheel(float notches) {
    if (!CanScroll() || state == State::Dragged) return;
    Halt();
    Notify(onScrolled, Share());
    // The listener may have removed the content.
    if (!content) return;
    const Vec2 direction = options.vertical ? Vec2{0, -1} : Vec2{1, 0};
    const Vec2 wanted = Position() + direction * (notches * kUnitsPerNotch);
    ScrollTo(wanted - Overshoot(wanted));
}

bool Scroller::Step(float seconds) {
    if (!CanScroll()) state = State::Resting;
    if (state == State::Gliding) Glide(seconds);
    if (state == State::Dragged && seconds > 0) {
        const Vec2 latest = (Position() - lastPosition) / seconds;
        // The old velocity keeps a share that shrinks with time, about 37% after 0.05 seconds,
        // which evens out jerky input.
        velocity = Lerp(latest, velocity, Remaining(kVelocitySmoothing, seconds));
        lastPosition = Position();
    }
    return state != State::Resting;
}

void Scroller::Glide(float seconds) {
    Vec2 position = Position() + velocity * seconds;
    const Vec2 overshoot = Overshoot(position);
    const bool pastEnd = Length(overshoot) > kRestingDistance;
    velocity = velocity * Remaining(pastEnd ? kBrakePastEnd : kFriction, seconds);
    if (!pastEnd && Length(velocity) < kRestingSpeed) {
        state = State::Resting;
        // Drops the last fraction, at most half a unit, so the content rests exactly at the end.
        position -= overshoot;
    } else {
        position -= overshoot * (1 - Remaining(kSpring, seconds));
    }
    ScrollTo(position);
}

Vec2 Scroller::Position() const {
    const Element& element = *Element::Of(content);
    return element.AnchorIn(view.Size()) + element.anchoredPosition;
}

void Scroller::Place(Vec2 position) const {
    Element::Of(content)->anchoredPosition += position - Position();
}

void Scroller::ScrollTo(Vec2 position) const {
    if (position == Position()) return;
    Place(position);
    view.MarkChanged();
    Notify(onScrolled, Share());
}

// How far the content reaches past each edge of the view when both are centred.
Vec2 Scroller::Slack() const {
    return (Element::Of(content)->Size() - view.Size()) / 2;
}

Vec2 Scroller::FreeAxes() const {
    return {options.horizontal ? 1.0F : 0.0F, options.vertical ? 1.0F : 0.0F};
}

// Content that is smaller than the view is centred across it and hangs from its top.
Vec2 Scroller::Overshoot(Vec2 position) const {
    if (!options.bounded) return kZero;
    const Vec2 slack = Slack();
    const float sideways = std::max(slack.x, 0.0F);
    // A vertical slack of -50 makes both bounds 50, which pins short content to the top. The lower
    // bound never exceeds the upper, as clamp requires.
    const Vec2 allowed{std::clamp(position.x, -sideways, sideways),
                       std::clamp(position.y, -slack.y, std::abs(slack.y))};
    return (position - allowed) * FreeAxes();
}

}  // namespace ui
