#pragma once

#include <functional>
#include <optional>

#include "engine/ui/widget.h"

namespace ui {

struct Element;

// Moves the content of a scroll view. It belongs to `view`, in whose plane its points are, and
// counts on the caller to have run the layout.
class Scroller {
public:
    Scroller(Element& view, Widget content, ScrollOptions options)
        : options(options), view(view), content(std::move(content)) {}

    bool CanScroll() const { return content && (options.horizontal || options.vertical); }
    Vec2 Share() const;

    // The last step of the layout: follows a change of the content's size.
    void KeepInPlace();

    void Halt() { velocity = kZero; }
    void BeginDrag(Vec2 point);
    void DragTo(Vec2 point);
    void EndDrag();
    void TurnWheel(float notches);

    // False once the content has come to rest.
    bool Step(float seconds);

    ScrollOptions options;
    std::function<void(Vec2)> onScrolled;

private:
    enum class State { Resting, Dragged, Gliding };

    Vec2 Position() const;
    void Place(Vec2 position) const;
    void ScrollTo(Vec2 position) const;
    Vec2 Slack() const;
    Vec2 FreeAxes() const;
    Vec2 Overshoot(Vec2 position) const;
    void Glide(float seconds);

    Element& view;
    Widget content;
    State state = State::Resting;
    Vec2 grip;  // From the pointer to the content's centre.
    Vec2 lastPosition;
    Vec2 velocity;
    std::optional<float> lastSlack;
};

}  // namespace ui
