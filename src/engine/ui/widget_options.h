#pragma once

#include <functional>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/color.h"
#include "engine/ui/geometry.h"
#include "engine/ui/sprite.h"

// The plain values that describe what a widget is made of.

namespace ui {

using engine::Font;
using engine::TextAlign;

enum class Axis { Horizontal, Vertical };

// What stays the same when a widget gets a new parent.
enum class Keep {
    LocalValues,    // Its anchored position, rotation and scale, so it may jump.
    PlaceOnScreen,  // How it looks, so its local values change.
};

// Shares of the parent's rectangle, (0, 0) at its bottom left. Where the two differ the widget
// stretches with its parent.
struct Anchors {
    Vec2 min{0.5F, 0.5F};
    Vec2 max{0.5F, 0.5F};

    friend bool operator==(const Anchors&, const Anchors&) = default;
};

inline constexpr Anchors kWholeParent{kZero, kOne};

enum class ImageMode {
    Stretched,
    Sliced,  // Keeps the sprite's borders at their size; the same as Stretched without borders.
    Filled,  // Stretched, and shown from the left edge as far as the fill amount says.
    // Keeps the sprite's shape and grows it until it covers the box; what reaches past the box is
    // drawn beyond it, so it suits a screen's background, whose box is the whole window.
    Covered,
};

enum class MaskPicture { Shown, Hidden };

struct TextStyle {
    Font font;
    float size = 22;
    TextAlign align = TextAlign::Centre;
    bool shrinkToFit = false;  // Best fit: `size` is then the largest size to try.
};

// Lines up the active children from the left or the top and sets their sizes: first their minimum,
// then towards their preferred size, and what is left is shared out evenly. Across the axis every
// child fills the room.
struct Stack {
    Axis axis = Axis::Vertical;
    float spacing = 0;
    Insets padding;
};

// Where a widget takes its own width or height from.
enum class Fit { None, Minimum, Preferred };

struct ScrollOptions {
    bool horizontal = true;
    bool vertical = true;

    // A bounded view springs back to its content. Vertically it starts at the top, and the top of
    // the content stays in place when the content grows.
    bool bounded = true;
    bool inertia = true;
};

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop };

struct SliderOptions {
    Sprite track;
    Sprite fill;
    Sprite knob;
    float knobLength = 20;  // Along the track; across it the knob is as thick as the slider.
    SlideDirection direction = SlideDirection::LeftToRight;
    float max = 1;  // Values start at 0.
    bool wholeNumbers = false;
};

// Any of the four may be left empty.
struct PointerHandlers {
    std::function<void()> onPress;
    std::function<void()> onRelease;
    std::function<void()> onDragBegin;
    std::function<void()> onDragEnd;
};

// A burst of paper pieces from the widget's centre.
struct ConfettiStyle {
    int pieces = 140;
    float speed = 1900;         // Of the fastest piece, in units a second.
    float spreadDegrees = 130;  // Of the fan around straight up.
    float seconds = 3.2F;
    std::vector<Color> colors = {Color::FromRgb(0xf6dc94), Color::FromRgb(0x2fb377),
                                 Color::FromRgb(0x3b7fd0), Color::FromRgb(0xdd4b52), kWhite};
};

}  // namespace ui
