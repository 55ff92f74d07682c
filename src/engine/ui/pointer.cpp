/*
 * A press picks up to three widgets from the image under the pointer: one for the click, one that
 * hears the press and the release, and one to drag. Moving far enough from the start hands the
 * pointer to the drag and gives up the click. A release counts as a last move, then ends the drag
 * or sends the click. Handlers run in between, so the order of clearing state and looking up
 * widgets matters.
 */
#include "engine/ui/pointer.h"

#include <utility>

#include "engine/ui/canvas.h"
#include "engine/ui/element.h"
#include "engine/ui/layout.h"

namespace ui {
namespace {

// About five pixels in a window of the usual size.
constexpr float kDragThreshold = 10;

bool HearsPresses(const Element& element) {
    const auto& handlers = element.pointerHandlers;
    return handlers && (handlers->onPress || handlers->onRelease);
}

bool Scrolls(const Element& element) {
    return element.Scrolls();
}

bool TakesDrags(const Element& element) {
    return element.TakesDrags();
}

Widget NearestTo(const Widget& widget, bool (*matches)(const Element&)) {
    Element* element = Element::Of(widget);
    const Element* found = element != nullptr ? element->Nearest(matches) : nullptr;
    return found != nullptr ? found->Handle() : Widget();
}

void Tell(const Widget& widget, std::function<void()> PointerHandlers::*handler) {
    const Element* element = Element::Of(widget);
    if (element != nullptr && element->pointerHandlers) Notify(*element->pointerHandlers.*handler);
}

Scroller* SettledScroller(const Widget& widget) {
    Element* element = Element::Of(widget);
    if (element == nullptr || !element->scroller) return nullptr;
    // The range of a scroll view depends on sizes that may be out of date.
    Settle(*element);
    return element->scroller.get();
}

void MoveKnob(const Widget& widget, Vec2 point) {
    const Element* element = Element::Of(widget);
    if (element != nullptr && element->slider) element->slider->MoveKnobTo(point);
}

void ShowPressed(const Widget& button, bool pressed) {
    Element* element = Element::Of(button);
    // Only a real flip marks a change, so a pointer held still needs no new picture. The widget
    // must be empty or have a button.
    if (element == nullptr || std::exchange(element->button->pressed, pressed) == pressed) return;
    element->MarkChanged();
}

}  // namespace

void Pointer::Press(Vec2 point) {
    if (std::exchange(down, true)) return;
    const Widget image = canvas.ImageAt(point);
    start = point;
    button = NearestTo(image, [](const Element& each) { return each.TakesClicks(); });
    listener = NearestTo(image, HearsPresses);
    draggable = NearestTo(image, TakesDrags);
    // Dropped only after the search, so a tap on a disabled button does not fall through to one
    // further out.
    if (!button.IsInteractable()) button = {};

    ShowPressed(button, true);
    if (Scroller* scroller = SettledScroller(draggable)) scroller->Halt();
    MoveKnob(draggable, point);
    Tell(listener, &PointerHandlers::onPress);
}

void Pointer::Move(Vec2 point) {
    if (!down) return;
    if (!dragging && draggable.IsShown() && Length(point - start) >= kDragThreshold) BeginDrag();
    if (dragging) DragTo(point);
    // The pressed look goes when the pointer slides off the button and returns when it comes back.
    if (button) ShowPressed(button, canvas.ButtonAt(point) == button);
}

void Pointer::Release(Vec2 point) {
    if (!down) return;
    // A release far from the last move can still start a drag, and then there is no click.
    Move(point);
    down = false;
    const Widget pressed = std::exchange(button, {});
    ShowPressed(pressed, false);
    Tell(listener, &PointerHandlers::onRelease);
    if (std::exchange(dragging, false)) EndDrag();
    // Asked again because the handlers above may have hidden or disabled the button.
    if (pressed.IsInteractable() && canvas.ButtonAt(point) == pressed) {
        Notify(Element::Of(pressed)->button->onClick);
    }
}

// To its listeners a turn of the wheel is a short drag, so that a view which snaps still does.
void Pointer::TurnWheel(Vec2 point, float notches) {
    if (down) return;
    const Widget view = NearestTo(canvas.ImageAt(point), Scrolls);
    Tell(view, &PointerHandlers::onDragBegin);
    if (Scroller* scroller = SettledScroller(view)) scroller->TurnWheel(notches);
    Tell(view, &PointerHandlers::onDragEnd);
}

void Pointer::BeginDrag() {
    dragging = true;
    ShowPressed(std::exchange(button, {}), false);
    Tell(draggable, &PointerHandlers::onDragBegin);
    if (Scroller* scroller = SettledScroller(draggable)) {
        canvas.Animate(draggable);
        // Taking hold where the press began keeps the threshold distance from being lost: a drag
        // that starts after 12 units covers all 12.
        scroller->BeginDrag(draggable.ToCanvas().Undo(start));
    }
}

void Pointer::DragTo(Vec2 point) const {
    if (!draggable.IsShown()) return;
    MoveKnob(draggable, point);
    if (Scroller* scroller = SettledScroller(draggable)) {
        scroller->DragTo(draggable.ToCanvas().Undo(point));
    }
}

void Pointer::EndDrag() const {
    // The scroller has let go by the time the handler runs, so what the handler sets in motion is
    // not undone here.
    if (Scroller* scroller = SettledScroller(draggable)) scroller->EndDrag();
    Tell(draggable, &PointerHandlers::onDragEnd);
}

}  // namespace ui
