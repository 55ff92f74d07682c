#pragma once

#include <cstdint>
#include <span>

#include "engine/host/damage.h"

struct SDL_Window;

namespace engine {

// How the current context shows its window's back buffer, and whether the back buffer then still
// holds what was drawn into it. The driver promises that in two ways: EGL when it is asked to keep
// it, and GLX when it copies parts of it to the screen in place of swapping. Without either, a
// swap leaves the back buffer's content undefined.
class BackBuffer {
public:
    // For the context that is current, and the window that it draws. One that is never seen keeps
    // its back buffer, since it is never swapped.
    BackBuffer(SDL_Window* window, bool offscreen);

    bool Keeps() const { return keeps; }

    // Comes before a frame is drawn into it. False when it no longer holds the frame last shown,
    // which must then be drawn whole: after a change of the window's size, or when the X server
    // refused to show a frame. The driver may take a new size of the window only at a swap, which
    // GLX's copies never make, so it swaps once then.
    bool Ready();

    // Puts on the screen what has been drawn. `changed` is all of the surface that differs from
    // what the screen shows, in pixels from its bottom left corner; empty means all of it.
    void Show(std::span<const PixelBox> changed) const;

private:
    PixelSize DrawableSize() const;

    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);

    SDL_Window* window;
    bool offscreen;
    bool keeps = false;
    CopySubBuffer copySubBuffer = nullptr;
    void* display = nullptr;
    unsigned long drawable = 0;
    PixelSize readySize;  // What the driver's back buffer had when the frame began.
    std::uint64_t errorsSeen = 0;
};

}  // namespace engine
