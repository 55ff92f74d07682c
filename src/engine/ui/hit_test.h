#pragma once

#include <optional>

#include "engine/ui/geometry.h"

namespace ui {

struct Element;

// The topmost shown image under a point of the canvas, or null.
Element* ImageUnder(Element& root, Vec2 point);

// The button that a click on the element goes to. Null for null.
Element* ButtonFor(Element* element);

std::optional<Vec2> FindVisiblePoint(Element& root, Element& target);

}  // namespace ui
