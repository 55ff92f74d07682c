#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/ui/draw_list.h"

namespace ui {

class Canvas;

// Remembers what a renderer last drew, so that a screen on which nothing moves draws nothing. A
// change that cannot be seen, such as a card moving on a hidden screen or behind a screen that
// covers the canvas, does not count.
class FrameWatcher {
public:
    // True when the renderer has a new picture to show.
    bool DrawIfChanged(const Canvas& canvas, Renderer& renderer);

    // What the renderer showed was lost, and has to be shown again.
    void Invalidate() { valid = false; }

private:
    // Whether the frame shows the same as the one shown, from the first item seen in it.
    bool LookAlike(const DrawList& frame, std::size_t seen) const;

    DrawList shown;
    std::size_t shownSeen = 0;
    DrawList next;
    std::uint64_t revision = 0;
    bool valid = false;
};

}  // namespace ui
