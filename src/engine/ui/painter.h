#pragma once

#include "engine/ui/draw_list.h"

namespace ui {

struct Element;

// Replaces the content of `frame` with what shows of the tree below `root`.
void Paint(Element& root, DrawList& frame);

}  // namespace ui
