/*
 * Turns raw input into presses, typing and animation on a tree of elements whose root sits on the
 * canvas's own scene object. Queries find the image under a point and climb from it to the nearest
 * ancestor that can answer. A press first settles which field has the keyboard, then goes to the
 * pointer, which handles the rest of the gesture. Widgets in motion stay on a list that each frame
 * steps and rebuilds.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <utility>

#include "engine/text/utf8.h"
#include "engine/ui/element.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/layout.h"
#include "engine/ui/painter.h"
#include "engine/ui/pointer.h"

namespace ui {
namespace {

Widget HandleOf(const Element* element) {
    return element != nullptr ? element->Handle() : Widget();
}

void SetEntryText(const TextEntry& entry, std::string text) {
    // Read before the text is moved away.
    entry.placeholder.SetActive(text.empty());
    entry.label.SetText(std::move(text));
}

// False once nothing of the element moves any more.
bool StepAnimations(Element& element, float seconds) {
    bool moving = false;
    if (Confetti* confetti = element.confetti.get()) {
        confetti->Step(seconds);
        if (!element.Object().IsActiveInScene()) confetti->Stop();
        // Also on the last step, so that the final pieces are cleared from the picture.
        element.MarkChanged();
        moving = confetti->IsPlaying();
    }
    if (element.scroller) {
        Settle(element);
        // Step comes first in the `||`, or moving confetti would keep the scroller from gliding.
        moving = element.scroller->Step(seconds) || moving;
    }
    return moving;
}

}  // namespace

Canvas::Canvas(engine::SceneObject& object, Vec2 size)
    : Component(object), pointer(std::make_unique<Pointer>(*this)) {
    // The queries and the draw list dereference this root element without a test.
    object.Add<Element>().extraSize = size;
}

// Defined here, where Pointer is a complete type.
Canvas::~Canvas() = default;

void Canvas::OnCreated() {
    GetRuntime().Provide<Canvas>(*this);
}

void Canvas::OnEnabled() {
    Listen(GetRuntime().onFrameEnd, [this] { freshPress.reset(); });
}

void Canvas::OnDestroyed() {
    GetRuntime().Withdraw<Canvas>();
}

void Canvas::OnFrame() {
    // The list is emptied first, so Animate can add to it while the old one is walked. Widgets
    // that came to rest or are gone drop out, and an empty list lets the canvas rest.
    for (const Widget& widget : std::exchange(animated, {})) {
        Element* element = Element::Of(widget);
        if (element != nullptr && StepAnimations(*element, FrameTime())) Animate(widget);
    }
}

void Canvas::Animate(const Widget& widget) {
    // A widget listed twice would be stepped twice a frame.
    if (std::ranges::find(animated, widget) == animated.end()) animated.push_back(widget);
}

void Canvas::Press(Vec2 point) {
    if (pointer->IsDown()) return;
    Element* image = Element::Of(ImageAt(point));
    const auto isField = [](const Element& each) { return each.entry != nullptr; };
    // The field may be an ancestor of the image hit. A press elsewhere leaves an empty handle,
    // which ends typing.
    typingField = HandleOf(image != nullptr ? image->Nearest(isField) : nullptr);
    freshPress = point;
    pointer->Press(point);
}

void Canvas::Move(Vec2 point) {
    pointer->Move(point);
}

void Canvas::Release(Vec2 point) {
    pointer->Release(point);
}

void Canvas::TurnWheel(Vec2 point, float notches) {
    pointer->TurnWheel(point, notches);
}

bool Canvas::IsTyping() const {
    return typingField.IsShown();
}

void Canvas::BeginTyping(const Widget& field) {
    const Element* element = Element::Of(field);
    if (element != nullptr && element->entry != nullptr) typingField = field;
}

void Canvas::Type(std::string_view text) {
    if (!IsTyping()) return;
    const TextEntry& entry = *Element::Of(typingField)->entry;
    SetEntryText(entry, entry.label.Text().append(text));
}

void Canvas::EraseCharacter() {
    if (!IsTyping()) return;
    const TextEntry& entry = *Element::Of(typingField)->entry;
    const std::string text = entry.label.Text();
    // Without this, the count minus one would wrap round to a huge number.
    if (text.empty()) return;
    SetEntryText(entry, engine::FirstCharacters(text, engine::CountCharacters(text) - 1));
}

void Canvas::EndTyping() {
    typingField = {};
}

Widget Canvas::ImageAt(Vec2 point) const {
    return HandleOf(ImageUnder(*Element::Of(&Object()), point));
}

Widget Canvas::ButtonAt(Vec2 point) const {
    return HandleOf(ButtonFor(Element::Of(ImageAt(point))));
}

Widget Canvas::DraggableAt(Vec2 point) const {
    Element* image = Element::Of(ImageAt(point));
    const auto takesDrags = [](const Element& each) { return each.TakesDrags(); };
    return HandleOf(image != nullptr ? image->Nearest(takesDrags) : nullptr);
}

std::optional<Vec2> Canvas::VisiblePoint(const Widget& widget) const {
    Element* target = Element::Of(widget);
    if (target == nullptr) return std::nullopt;
    return FindVisiblePoint(*Element::Of(&Object()), *target);
}

void Canvas::Tap(Vec2 point) {
    Press(point);
    Release(point);
}

bool Canvas::Tap(const Widget& widget) {
    const std::optional<Vec2> point = VisiblePoint(widget);
    if (point) Tap(*point);
    return point.has_value();
}

void Canvas::Drag(Vec2 from, Vec2 to) {
    // No Move comes between, so the release alone carries the pointer to `to`.
    Press(from);
    Release(to);
}

void Canvas::BuildDrawList(DrawList& frame) const {
    Paint(*Element::Of(&Object()), frame);
}

}  // namespace ui
