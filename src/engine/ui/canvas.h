#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/runtime/component.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/widget.h"

namespace ui {

class Pointer;

// The root of a device's widgets, reached with Use<Canvas>() once it is added to a scene object.
// It takes the user's input and turns the widgets into a draw list. It needs no window, and does no
// work for a widget until a tap, a size or a draw list is asked for.
//
// Points are in canvas units from the centre of the canvas, y up.
class Canvas final : public engine::Component {
public:
    Canvas(engine::SceneObject& object, Vec2 size);
    ~Canvas() override;

    Widget Root() const { return Widget(Object()); }
    Vec2 Size() const { return Root().Size(); }

    // One pointer at a time: a press while it is down is ignored.
    void Press(Vec2 point);
    void Move(Vec2 point);
    void Release(Vec2 point);
    // Where a press began, until the end of the frame that it came in or before.
    std::optional<Vec2> PressOfThisFrame() const { return freshPress; }

    // Positive notches show what lies further up or further left.
    void TurnWheel(Vec2 point, float notches);

    // True while an input field has the keyboard.
    bool IsTyping() const;
    // Gives an input field the keyboard, as a tap on it does.
    void BeginTyping(const Widget& field);
    void Type(std::string_view text);
    void EraseCharacter();
    void EndTyping();

    // The topmost image at the point, and the button that a click there goes to.
    Widget ImageAt(Vec2 point) const;
    Widget ButtonAt(Vec2 point) const;
    // What a drag that begins at the point moves: a scroll view, a slider or a widget that hears of
    // drags.
    Widget DraggableAt(Vec2 point) const;

    // A point at which a finger reaches the widget or one of its children, as near its centre as
    // can be. Nothing when it is hidden, covered, clipped away or off the canvas.
    std::optional<Vec2> VisiblePoint(const Widget& widget) const;

    // What a user does, for tests and tools. False when the widget has no visible point.
    void Tap(Vec2 point);
    bool Tap(const Widget& widget);
    void Drag(Vec2 from, Vec2 to);

    // Replaces the content of `frame`. It can differ from the last one only when the runtime's
    // scene revision does.
    void BuildDrawList(DrawList& frame) const;

    // For the toolkit itself: steps the widget's glide or confetti every frame until that ends.
    void Animate(const Widget& widget);

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    bool IsResting() const override { return animated.empty(); }
    void OnDestroyed() override;

    std::unique_ptr<Pointer> pointer;
    std::optional<Vec2> freshPress;
    Widget typingField;
    std::vector<Widget> animated;
};

}  // namespace ui
