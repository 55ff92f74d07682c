#pragma once

#include "engine/ui/widget.h"

namespace ui {

class Canvas;

// Follows one finger or mouse button from press to release. Any handler that it calls may hide or
// destroy the widgets involved, so it holds them by handle and looks them up at every step.
class Pointer {
public:
    explicit Pointer(Canvas& canvas) : canvas(canvas) {}

    void Press(Vec2 point);
    void Move(Vec2 point);
    void Release(Vec2 point);
    void TurnWheel(Vec2 point, float notches);

    bool IsDown() const { return down; }

private:
    void BeginDrag();
    void DragTo(Vec2 point) const;
    void EndDrag() const;

    Canvas& canvas;
    Widget button;     // Gets the click.
    Widget listener;   // Hears of the press and the release.
    Widget draggable;  // Takes the pointer over once it has moved far enough.
    Vec2 start;
    bool down = false;
    bool dragging = false;
};

}  // namespace ui
