#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/host/damage.h"
#include "engine/host/x_window_copy.h"

struct SDL_Window;

namespace engine {

class KeptPicture;
class WaylandWindowCopy;
struct Viewport;

// How the current context shows its window's back buffer, and what the back buffer then holds.
// In the order of preference:
// - The driver tells the age of the back buffer (EGL_EXT_buffer_age, GLX_EXT_buffer_age): it
//   holds the frame shown that many presents ago. EGL may also be told which parts changed.
// - The driver copies parts of it to the screen in place of swapping (GLX_MESA_copy_sub_buffer),
//   or EGL agreed to keep it across a swap: it holds the last frame. On X11 the parts are then
//   copied by Xlib, since such a swap puts all of the window.
// - Otherwise a swap leaves it undefined, and the renderer keeps a copy of the frame. On Wayland
//   that copy is shown from buffers of the window's own, which take only what changed.
class BackBuffer {
public:
    // For the context that is current, and the window that it draws. One that is never seen keeps
    // its back buffer, since it is never swapped.
    BackBuffer(SDL_Window* window, bool offscreen);
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;
    ~BackBuffer();

    // Whether Age says anything. When not, the back buffer is undefined after every present.
    bool TellsAge() const { return way != Way::Swaps; }

    // Comes before a frame is drawn into it. False when it no longer holds any frame shown, which
    // must then be drawn whole: after a change of the window's size, or when the X server refused
    // to show a frame. On X11 the driver takes a new size of the window only at a swap, which
    // GLX's copies never make, so it swaps once then; GLX shows that frame by a swap too, since a
    // copy must not reach past the driver's buffer, whose size may not be the window's by then.
    // On Wayland the driver takes the size as SDL resizes the window, and a swap with nothing
    // drawn since would show a picture of the old size in a buffer of the new one, past its end
    // when the window shrank.
    bool Ready();

    // How many presents ago the frame that the back buffer holds was shown; 0 when it holds
    // nothing of use. Asked once after each present, before drawing.
    int Age() const;

    // Puts on the screen what has been drawn. `changed` is all of the surface that differs from
    // what the screen shows, in pixels from its bottom left corner; empty means all of it.
    void Show(std::span<const PixelBox> changed);

    // Shows the renderer's copy of the frame, which lies in that place of the window, without a
    // swap where the window can; `changed` is as for Show. False where it cannot, and the copy is
    // to be drawn into the back buffer and shown.
    bool ShowKept(const KeptPicture& picture, const Viewport& at,
                  std::span<const PixelBox> changed);

    // An offscreen surface that stands in for a window whose driver tells the age.
    void PretendAge(int age) { pretendedAge = age; }

private:
    enum class Way { Kept, CopiesInPlace, EglAged, GlxAged, Swaps };

    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);
    using QueryEglSurface = unsigned (*)(void* display, void* surface, int attribute, int* value);
    using SwapEglWithDamage = unsigned (*)(void* display, void* surface, const int* rects,
                                           int count);
    using QueryGlxDrawable = void (*)(void* display, unsigned long drawable, int attribute,
                                      unsigned* value);

    void FindEgl();
    void FindGlx();
    PixelSize DrawableSize() const;
    void TakeDriversSize();

    SDL_Window* window;
    bool offscreen;
    Way way = Way::Swaps;
    void* display = nullptr;
    void* eglSurface = nullptr;
    unsigned long drawable = 0;
    CopySubBuffer copySubBuffer = nullptr;
    QueryEglSurface queryEglSurface = nullptr;
    SwapEglWithDamage swapEglWithDamage = nullptr;
    QueryGlxDrawable queryGlxDrawable = nullptr;
    std::unique_ptr<XWindowCopy> windowCopy;
    std::unique_ptr<WaylandWindowCopy> waylandCopy;
    PixelSize readySize;  // What the driver's back buffer had when the frame began.
    std::uint64_t errorsSeen = 0;
    int pretendedAge = 1;
    bool sizedAtSwaps;          // The driver takes a new size of the window only at swaps.
    bool swapsWhole = false;    // The next present swaps in place of copying.
    bool swappedWhole = false;  // The last present swapped where copies are the rule.
};

}  // namespace engine
