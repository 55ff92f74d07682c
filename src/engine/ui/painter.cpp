/*
 * A walk down the tree turns elements into a flat list of draw items, parents before children, so
 * that later items lie on top. Each element combines its placement with what its parent hands
 * down: the map to the canvas, the size, the clip box and the tint. Its own picture comes first,
 * then its text, its confetti and its children, which a masking element encloses between a push
 * and a pop item.
 */
#include "engine/ui/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/element.h"
#include "engine/ui/layout.h"

namespace ui {
namespace {

constexpr Color kPressedTint{0.78F, 0.78F, 0.78F, 1};
constexpr Color kGreyedOutTint{0.62F, 0.62F, 0.62F, 0.6F};

// What an element hands down to its children.
struct Surroundings {
    Affine toCanvas;
    Vec2 size;
    Box clip;  // Nothing outside it can show.
    Color tint;
};

Box BoundsOnCanvas(const Affine& toCanvas, Vec2 size) {
    const Vec2 x = toCanvas.xAxis * size.x;
    const Vec2 y = toCanvas.yAxis * size.y;
    // Adds up what both turned sides cover on each axis: a box of 100 by 20 after a quarter turn
    // reaches 10 sideways and 50 up.
    const Vec2 reach = Vec2{std::abs(x.x) + std::abs(y.x), std::abs(x.y) + std::abs(y.y)} / 2;
    return {toCanvas.origin - reach, toCanvas.origin + reach};
}

Box Overlap(const Box& a, const Box& b) {
    // Boxes that do not meet give a max below the min, which HasArea rejects.
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

bool HasArea(const Box& box) {
    return box.Size().x > 0 && box.Size().y > 0;
}

const Clickable* TintedButton(const Element& element) {
    return element.TakesClicks() && element.button->tinted ? &*element.button : nullptr;
}

// A bar that drains slowly then needs a new frame only when its end has moved.
float InWholeUnits(float fill, float width) {
    // Rounds up, so a fill of 0.501 over 100 units becomes 0.51 and a bar keeps one unit until it
    // is empty.
    return width > 0 ? std::min(1.0F, std::ceil(fill * width) / width) : 0;
}

// The smallest size of the sprite's shape that holds the whole box.
Vec2 CoveringSize(Vec2 sprite, Vec2 box) {
    if (sprite.x <= 0 || sprite.y <= 0) return box;
    // A 100 by 50 sprite in a 100 by 100 box is doubled to 200 by 100.
    const float scale = std::max(box.x / sprite.x, box.y / sprite.y);
    return sprite * scale;
}

DrawItem PictureOf(const Element& element, const Surroundings& own) {
    DrawItem item{.toCanvas = own.toCanvas, .color = element.color * own.tint, .size = own.size};
    if (const auto& image = element.image) {
        item.sprite = image->sprite;
        item.sliced = image->mode == ImageMode::Sliced;
        item.fill = image->mode == ImageMode::Filled ? InWholeUnits(image->fill, own.size.x) : 1;
        if (image->mode == ImageMode::Covered)
            item.size = CoveringSize(image->sprite.Size(), own.size);
    }
    const Clickable* button = TintedButton(element);
    if (button != nullptr && button->pressed) item.color = item.color * kPressedTint;
    return item;
}

void PaintContent(const Element& element, const Surroundings& own, DrawList& frame) {
    // Only the element's own picture and text are dropped; its children are still painted.
    if (element.color.a <= 0) return;
    if (element.image && element.mask != MaskPicture::Hidden) {
        frame.items.push_back(PictureOf(element, own));
    }
    if (element.label && !element.label->Text().empty()) {
        frame.items.push_back({.kind = DrawItem::Kind::Text,
                               .toCanvas = own.toCanvas,
                               .color = element.color * own.tint,
                               .font = element.label->Style().font,
                               .text = element.label->LayoutIn(own.size)});
    }
}

void PaintElement(Element& element, const Surroundings& parent, DrawList& frame);

void PaintChildren(const Element& element, const Surroundings& own, DrawList& frame) {
    element.ForEachActiveChild([&](Element& child) { PaintElement(child, own, frame); });
}

void PaintMaskedChildren(const Element& element, const Surroundings& own, DrawList& frame) {
    DrawItem mask = PictureOf(element, own);
    if (mask.fill <= 0) return;
    // The push and the pop carry the same picture in plain white, so the element's colour and tint
    // leave the mask alone.
    mask.color = kWhite;
    mask.kind = DrawItem::Kind::PushMask;
    frame.items.push_back(mask);
    PaintChildren(element, own, frame);
    mask.kind = DrawItem::Kind::PopMask;
    frame.items.push_back(std::move(mask));
}

void PaintElement(Element& element, const Surroundings& parent, DrawList& frame) {
    if (DrivesLayout(element)) Settle(element);
    Surroundings own{parent.toCanvas * element.ToParent(parent.size), element.SizeIn(parent.size),
                     parent.clip, parent.tint};
    if (own.toCanvas.IsCollapsed()) return;
    const Clickable* button = TintedButton(element);
    // Set before anything is painted and handed down, so the whole button greys out, while the
    // pressed tint darkens only its own picture.
    if (button != nullptr && !button->interactable) own.tint = own.tint * kGreyedOutTint;

    const Box visible = Overlap(BoundsOnCanvas(own.toCanvas, own.size), parent.clip);
    if (HasArea(visible)) PaintContent(element, own, frame);
    if (element.confetti) element.confetti->Draw(own.toCanvas, frame);

    // Children may stick out of an element that does not mask, so they are visited even when it is
    // out of sight.
    if (!element.mask) {
        PaintChildren(element, own, frame);
    } else if (HasArea(visible)) {
        own.clip = visible;
        PaintMaskedChildren(element, own, frame);
    }
}

}  // namespace

void Paint(Element& root, DrawList& frame) {
    frame.canvasSize = root.Size();
    frame.items.clear();
    if (!root.Object().IsActiveInScene()) return;
    PaintElement(root, {.clip = Box::Centred(frame.canvasSize)}, frame);
}

}  // namespace ui
