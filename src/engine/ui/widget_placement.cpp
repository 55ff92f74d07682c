/*
 * Reads and writes a widget's rectangle, turn, scale and layout settings. Readers that depend on
 * the layout go through Settled, while rotation and scale come straight from the element. Most of
 * the work is left to the layout: setters store its inputs, and a later read settles them.
 * Positions build on each other, from the anchored one to the local one by the anchor's offset,
 * and from there to the canvas by the parent's transform.
 */
#include "engine/ui/element.h"
#include "engine/ui/layout.h"
#include "engine/ui/widget.h"

namespace ui {
namespace {

// Runs the layout before handing out the element, so what the caller reads reflects earlier
// changes. Null when the widget is gone.
Element* Settled(const Widget& widget) {
    Element* element = Element::Of(widget);
    if (element != nullptr) Settle(*element);
    return element;
}

}  // namespace

Vec2 Widget::Size() const {
    const Element* element = Settled(*this);
    return element != nullptr ? element->Size() : kZero;
}

void Widget::SetSize(Vec2 size) const {
    // Stores only the part added to the anchors' span, so on a stretched axis Size answers
    // something else than was set here.
    if (Element* element = Element::Change(*this)) element->extraSize = size;
}

void Widget::SetAnchors(const Anchors& anchors) const {
    if (Element* element = Element::Change(*this)) element->anchors = anchors;
}

Vec2 Widget::AnchoredPosition() const {
    const Element* element = Settled(*this);
    return element != nullptr ? element->anchoredPosition : kZero;
}

void Widget::SetAnchoredPosition(Vec2 position) const {
    if (Element* element = Element::Change(*this)) element->anchoredPosition = position;
}

Vec2 Widget::LocalPosition() const {
    const Element* element = Settled(*this);
    if (element == nullptr) return kZero;
    return element->AnchorIn(element->ParentSize()) + element->anchoredPosition;
}

void Widget::SetLocalPosition(Vec2 position) const {
    Element* element = Element::Of(*this);
    if (element == nullptr) return;
    // Tweens come here every frame, and a centred anchor depends on no layout.
    if (element->anchors != Anchors{}) {
        Settle(*element);
        // Undoes the sum in LocalPosition. With the anchor at the left edge of a parent 400 wide,
        // its offset is -200, so a local -170 is stored as 30.
        position -= element->AnchorIn(element->ParentSize());
    }
    element->anchoredPosition = position;
    // The element came from Element::Of, so the change is marked by hand, once the new position is
    // in.
    element->MarkChanged();
}

Vec2 Widget::CanvasPosition() const {
    return ToCanvas().origin;
}

void Widget::SetCanvasPosition(Vec2 position) const {
    // Undoing the parent's transform brings the point into the parent's plane, whose origin is its
    // centre, just what a local position is measured from.
    SetLocalPosition(Parent().ToCanvas().Undo(position));
}

Rotation Widget::LocalRotation() const {
    const Element* element = Element::Of(*this);
    return element != nullptr ? element->rotation : Rotation{};
}

void Widget::SetLocalRotation(Rotation rotation) const {
    // No layout depends on a turn, so a spinner on a hidden screen need not keep the app awake.
    Element* element = IsShown() ? Element::Change(*this) : Element::Of(*this);
    if (element != nullptr) element->rotation = rotation;
}

void Widget::SetAngle(float degrees) const {
    SetLocalRotation(Rotation::FromDegrees(degrees));
}

void Widget::Rotate(float degrees) const {
    // Adds to the present turn, where SetAngle replaces it: 30 degrees twice makes 60.
    SetLocalRotation(LocalRotation() * Rotation::FromDegrees(degrees));
}

Vec2 Widget::LocalScale() const {
    const Element* element = Element::Of(*this);
    // A lost widget answers a scale of one, which leaves sizes as they are, rather than zero.
    return element != nullptr ? element->scale : kOne;
}

void Widget::SetLocalScale(Vec2 scale) const {
    if (Element* element = Element::Change(*this)) element->scale = scale;
}

Affine Widget::ToCanvas() const {
    const Element* element = Settled(*this);
    return element != nullptr ? element->ToCanvas() : Affine{};
}

void Widget::SetStack(const Stack& stack) const {
    if (Element* element = Element::Change(*this)) element->stack = stack;
}

void Widget::SetStackSpacing(float spacing) const {
    Element* element = Element::Change(*this);
    // Changes an existing stack only; a widget without one does not become a layout group through
    // its spacing or padding.
    if (element != nullptr && element->stack) element->stack->spacing = spacing;
}

void Widget::SetStackPadding(const Insets& padding) const {
    Element* element = Element::Change(*this);
    if (element != nullptr && element->stack) element->stack->padding = padding;
}

void Widget::SetFit(Fit width, Fit height) const {
    Element* element = Element::Change(*this);
    if (element == nullptr) return;
    element->widthFit = width;
    element->heightFit = height;
}

void Widget::SetMinimumSize(Vec2 size) const {
    if (Element* element = Element::Change(*this)) element->minimumSize = size;
}

}  // namespace ui
