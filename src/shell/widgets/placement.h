#pragma once

#include "engine/ui/widget_options.h"

namespace baloot {

// Where on its parent a widget is anchored. Screens write `using enum alignment;`.
enum class alignment {
    StretchAll,
    StretchRight,
    StretchCenter,
    StretchLeft,
    TopStretch,
    MiddleStretch,
    BottomStretch,
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

enum class textalign { Left, Middle, Right };

ui::Anchors AnchorsOf(alignment align);

// A widget's anchor, its size, the offset of its centre from the anchor, and its colour.
struct Placement {
    alignment align = alignment::MiddleCenter;
    ui::Vec2 size{150, 50};
    ui::Vec2 position{};
    ui::Color color = ui::kWhite;
};

}  // namespace baloot
