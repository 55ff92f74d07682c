#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/host/damage.h"
#include "engine/host/gl_window.h"
#include "engine/host/kept_picture.h"

struct SDL_Window;
struct wl_buffer;
struct wl_callback;
struct wl_display;
struct wl_event_queue;
struct wl_shm;
struct wl_surface;

namespace engine {

// Shows a kept picture on a Wayland window from shared memory buffers of its own, copying into
// each only what it lacks. It is for a driver that neither tells the age of the back buffer nor
// swaps with damage there, where each swap would copy the whole window twice: the picture into
// the back buffer, and that into memory that the compositor reads. Nothing else may show the
// window meanwhile.
class WaylandWindowCopy {
public:
    // Null where the window is not on Wayland, or its compositor shares no memory.
    static std::unique_ptr<WaylandWindowCopy> For(SDL_Window* window);

    WaylandWindowCopy(const WaylandWindowCopy&) = delete;
    WaylandWindowCopy& operator=(const WaylandWindowCopy&) = delete;
    ~WaylandWindowCopy();

    // Shows the picture in that place of a window of that size, with black bars round it.
    // `changed` holds the boxes of the window that differ from the frame last shown, in pixels
    // from its bottom left corner; empty means all of it. False where the picture keeps its
    // pixels in an order other than the window's, or has another size than that place, and
    // nothing was shown.
    bool Show(const KeptPicture& picture, const Viewport& at, PixelSize window,
              std::span<const PixelBox> changed);

private:
    struct Buffer;

    WaylandWindowCopy(wl_display* display, wl_surface* surface, wl_event_queue* queue, wl_shm* shm,
                      int refreshRate);

    // The compositor tells when it wants the next frame, as the driver's swap would wait for.
    void AwaitFrameWanted();
    void AskWhenFrameWanted();
    static void FrameWanted(void* data, wl_callback* callback, std::uint32_t time);

    // One that the compositor does not read, of that size, if one can be had.
    std::optional<std::size_t> FreeBuffer(PixelSize size);
    void Forget(std::size_t buffer);
    void Fill(std::size_t buffer, const KeptPicture& picture, const Viewport& at);
    void Damage(std::span<const PixelBox> changed, PixelSize window) const;

    wl_display* display;
    wl_surface* surface;
    wl_event_queue* queue;
    wl_shm* shm;
    wl_surface* surfaceOnQueue;  // The window's surface, whose answers come to our queue.
    wl_callback* frameAsked = nullptr;
    // One that does not show the window may never tell, so a frame waits at most for about ten.
    int longestWaitMs;
    std::vector<std::unique_ptr<Buffer>> buffers;
    BuffersBehind behind;  // By the buffers' order.
};

}  // namespace engine
