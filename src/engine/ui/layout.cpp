/*
 * Sizes and positions are settled one axis at a time, from the outermost element that drives
 * layout down through its whole branch. An element's own fit comes first, then the placing of its
 * children, then the children themselves, so a parent's result is ready before a child reads it.
 * The lengths to hand out come from a recursive question that gathers minimum and preferred wishes
 * from the leaves up. A scene revision stored on the outermost element prevents a second layout of
 * the same scene.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/ui/element.h"

namespace ui {
namespace {

float& Along(Vec2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}

float Along(const Vec2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}

// The length that an element asks for on one axis.
struct Wish {
    float minimum = 0;
    float preferred = 0;
};

Wish WishOf(const Element& element, Axis axis);

Wish WishOfStack(const Element& element, Axis axis) {
    const Stack& stack = *element.stack;
    Wish sum;
    // No gap precedes the first child, so three children of 10 with a spacing of 5 ask for 40.
    float gap = 0;
    element.ForEachActiveChild([&](const Element& child) {
        const Wish wish = WishOf(child, axis);
        if (axis == stack.axis) {
            sum = {sum.minimum + gap + wish.minimum, sum.preferred + gap + wish.preferred};
        } else {
            sum = {std::max(sum.minimum, wish.minimum), std::max(sum.preferred, wish.preferred)};
        }
        gap = stack.spacing;
    });
    const float padding = Along(stack.padding.Total(), axis);
    return {sum.minimum + padding, sum.preferred + padding};
}

// A picture that is made to stretch asks only for its borders.
float PreferredByPicture(const Element& element, Axis axis) {
    const Sprite& sprite = element.image->sprite;
    const Vec2 borders = sprite.Borders().Total();
    const bool stretches =
        element.stack || (element.image->mode == ImageMode::Sliced && borders != kZero);
    return Along(stretches ? borders : sprite.Size(), axis);
}

// Heights may depend on widths, so those are laid out first.
Wish WishOf(const Element& element, Axis axis) {
    Wish wish = element.stack ? WishOfStack(element, axis) : Wish{};
    if (element.image) wish.preferred = std::max(wish.preferred, PreferredByPicture(element, axis));
    if (element.label) {
        // A label's wish replaces what a stack or picture on the same element asked for.
        wish.preferred = axis == Axis::Horizontal
                             ? element.label->PreferredWidth()
                             : element.label->PreferredHeight(element.Size().x);
    }
    const float given = Along(element.minimumSize, axis);
    // A given minimum overrides the one gathered from the children, even when it is smaller.
    if (given > 0) wish.minimum = given;
    wish.preferred = std::max(wish.preferred, wish.minimum);
    return wish;
}

// `start` counts from the parent's left or top edge.
void PlaceChild(Element& child, Axis axis, float start, float length) {
    constexpr Vec2 kTopLeft{0, 1};
    const float centre = start + length / 2;
    child.anchors = {kTopLeft, kTopLeft};
    Along(child.extraSize, axis) = length;
    // The start counts downwards from the top while y points up, hence the sign.
    Along(child.anchoredPosition, axis) = axis == Axis::Horizontal ? centre : -centre;
}

float LeadingPadding(const Stack& stack, Axis axis) {
    return axis == Axis::Horizontal ? stack.padding.left : stack.padding.top;
}

void PlaceAcross(const Element& element, Axis axis) {
    const Stack& stack = *element.stack;
    const float room = Along(element.Size() - stack.padding.Total(), axis);
    element.ForEachActiveChild([&](Element& child) {
        // A child fills the room across the stack, but sticks out rather than shrink below its
        // minimum.
        const float length = std::max(room, WishOf(child, axis).minimum);
        PlaceChild(child, axis, LeadingPadding(stack, axis), length);
    });
}

void PlaceInLine(const Element& element, Axis axis) {
    std::vector<std::pair<Element*, Wish>> children;
    element.ForEachActiveChild(
        [&](Element& child) { children.emplace_back(&child, WishOf(child, axis)); });
    if (children.empty()) return;

    const Wish total = WishOfStack(element, axis);
    const float room = Along(element.Size(), axis);
    const float wanted = total.preferred - total.minimum;
    // With a total minimum of 100 and a preference of 200, a room of 150 grants each child half of
    // what it wants beyond its minimum. A room under 100 grants nothing, and the children run past
    // the far end.
    const float granted = wanted > 0 ? std::clamp((room - total.minimum) / wanted, 0.0F, 1.0F) : 0;
    // A room of 260 for that stack leaves 60 over, or 20 for each of three children.
    const float bonus =
        std::max(0.0F, room - total.preferred) / static_cast<float>(children.size());

    float start = LeadingPadding(*element.stack, axis);
    for (const auto& [child, wish] : children) {
        const float length = wish.minimum + (wish.preferred - wish.minimum) * granted + bonus;
        PlaceChild(*child, axis, start, length);
        start += length + element.stack->spacing;
    }
}

void ApplyFit(Element& element, Axis axis) {
    const Fit fit = axis == Axis::Horizontal ? element.widthFit : element.heightFit;
    if (fit == Fit::None) return;
    const Wish wish = WishOf(element, axis);
    const Vec2 span = element.ParentSize() * (element.anchors.max - element.anchors.min);
    // The stretch between the anchors already counts towards the size, so only the rest is stored.
    Along(element.extraSize, axis) =
        (fit == Fit::Minimum ? wish.minimum : wish.preferred) - Along(span, axis);
}

// Hidden branches are laid out too, so that their sizes can be read before they are shown.
void LayOut(Element& element, Axis axis) {
    ApplyFit(element, axis);
    if (element.stack) (element.stack->axis == axis ? PlaceInLine : PlaceAcross)(element, axis);
    for (const engine::ObjectRef& object : element.Object().Children()) {
        if (Element* child = Element::Of(object.Get())) LayOut(*child, axis);
    }
    // Waits for the heights below, which decide how far the content can scroll.
    if (element.scroller && axis == Axis::Vertical) element.scroller->KeepInPlace();
}

}  // namespace

bool DrivesLayout(const Element& element) {
    return element.stack || element.scroller || element.widthFit != Fit::None ||
           element.heightFit != Fit::None;
}

void Settle(Element& element) {
    Element* top = nullptr;
    for (Element* above = &element; above != nullptr; above = above->Parent()) {
        // No early stop: a nearer stack may itself be sized by one further out.
        if (DrivesLayout(*above)) top = above;
    }
    const std::uint64_t revision = element.Object().GetRuntime().SceneRevision();
    // The revision is stored before the work starts, so a nested call that finds the same top
    // returns at once.
    if (top == nullptr || std::exchange(top->laidOutRevision, revision) == revision) return;
    LayOut(*top, Axis::Horizontal);
    LayOut(*top, Axis::Vertical);
}

}  // namespace ui
