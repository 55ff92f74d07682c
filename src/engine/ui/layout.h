#pragma once

namespace ui {

struct Element;

// True for an element that sets its own size or places its children.
bool DrivesLayout(const Element& element);

// Brings up to date every size and position that the element's own depend on. It costs only a walk
// to the root unless the element is inside a stack, a fit or a scroll view and the scene changed.
void Settle(Element& element);

}  // namespace ui
