#include "engine/host/wayland_window_copy.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <string_view>

namespace engine {
namespace {

constexpr int kBytesPerPixel = 4;

// The compositor keeps reading a buffer until the next one is put in its place, and may still be
// reading one while the frame after that is made.
constexpr std::size_t kMostBuffers = 3;

constexpr int kDefaultRefreshRate = 60;
constexpr int kFramesWaited = 10;

// Each box read costs about as much as this many pixels more, so boxes that lie that close are
// read as one.
constexpr std::int64_t kReadCallArea = 32 * 32;

void FindShm(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
             std::uint32_t /*version*/) {
    if (std::string_view(interface) != wl_shm_interface.name) return;
    *static_cast<wl_shm**>(data) =
        static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}

void IgnoreRemoved(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

constexpr wl_registry_listener kFindShm{FindShm, IgnoreRemoved};

// The compositor's shared memory, asked for on a queue of our own so that SDL, which reads the
// display's default queue, never sees what it answers.
wl_shm* ShmOn(wl_display* display, wl_event_queue* queue) {
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_shm* shm = nullptr;
    wl_registry_add_listener(registry, &kFindShm, &shm);
    if (wl_display_roundtrip_queue(display, queue) < 0 && shm != nullptr) {
        wl_shm_destroy(shm);
        shm = nullptr;
    }
    wl_registry_destroy(registry);
    return shm;
}

// The window's rows run from the top.
PixelBox FromTop(const PixelBox& box, PixelSize window) {
    return {box.left, window.height - box.top, box.right, window.height - box.bottom};
}

}  // namespace

// Memory shared with the compositor, which it reads from the time the buffer is shown until it
// says that it is done.
struct WaylandWindowCopy::Buffer {
    wl_buffer* handle = nullptr;
    std::uint8_t* pixels = nullptr;
    PixelSize size;
    Viewport filledAt;  // Where the picture lay in it when last filled.
    bool busy = false;

    static std::unique_ptr<Buffer> Make(wl_shm* shm, PixelSize size) {
        const auto stride = size.width * kBytesPerPixel;
        const auto bytes = static_cast<std::size_t>(stride) * size.height;
        const int file = memfd_create("frame", MFD_CLOEXEC);
        if (file < 0) return nullptr;
        void* memory = ftruncate(file, static_cast<off_t>(bytes)) == 0
                           ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0)
                           : MAP_FAILED;
        if (memory == MAP_FAILED) {
            close(file);
            return nullptr;
        }
        auto buffer = std::make_unique<Buffer>();
        buffer->pixels = static_cast<std::uint8_t*>(memory);
        buffer->size = size;
        wl_shm_pool* pool = wl_shm_create_pool(shm, file, static_cast<std::int32_t>(bytes));
        buffer->handle = wl_shm_pool_create_buffer(pool, 0, size.width, size.height, stride,
                                                   WL_SHM_FORMAT_XRGB8888);
        wl_shm_pool_destroy(pool);
        close(file);
        wl_buffer_add_listener(buffer->handle, &kReleased, buffer.get());
        return buffer;
    }

    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    ~Buffer() {
        wl_buffer_destroy(handle);
        munmap(pixels, Bytes());
    }

    std::size_t Bytes() const {
        return static_cast<std::size_t>(size.width) * size.height * kBytesPerPixel;
    }

    std::uint8_t* At(int x, int rowFromTop) const {
        return pixels + (static_cast<std::size_t>(rowFromTop) * size.width + x) * kBytesPerPixel;
    }

    // Black, all but where the picture lies, given from the top inside the buffer.
    void ClearBars(const PixelBox& picture) const {
        const auto clearRows = [&](int from, int to) {
            if (to > from) std::memset(At(0, from), 0, At(0, to) - At(0, from));
        };
        if (picture.IsEmpty()) return clearRows(0, size.height);
        clearRows(0, picture.bottom);
        clearRows(picture.top, size.height);
        for (int row = picture.bottom; row < picture.top; ++row) {
            std::memset(At(0, row), 0, At(picture.left, row) - At(0, row));
            std::memset(At(picture.right, row), 0, At(size.width, row) - At(picture.right, row));
        }
    }

    static void Release(void* data, wl_buffer* /*buffer*/) {
        static_cast<Buffer*>(data)->busy = false;
    }
    static constexpr wl_buffer_listener kReleased{Release};
};

std::unique_ptr<WaylandWindowCopy> WaylandWindowCopy::For(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) {
        return nullptr;
    }
    wl_display* display = info.info.wl.display;
    wl_event_queue* queue = wl_display_create_queue(display);
    if (queue == nullptr) return nullptr;
    wl_shm* shm = ShmOn(display, queue);
    if (shm == nullptr) {
        wl_event_queue_destroy(queue);
        return nullptr;
    }
    SDL_DisplayMode mode{};
    const bool known = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 &&
                       mode.refresh_rate > 0;
    return std::unique_ptr<WaylandWindowCopy>(
        new WaylandWindowCopy(display, info.info.wl.surface, queue, shm,
                              known ? mode.refresh_rate : kDefaultRefreshRate));
}

WaylandWindowCopy::WaylandWindowCopy(wl_display* display, wl_surface* surface,
                                     wl_event_queue* queue, wl_shm* shm, int refreshRate)
    : display(display),
      surface(surface),
      queue(queue),
      shm(shm),
      surfaceOnQueue(static_cast<wl_surface*>(wl_proxy_create_wrapper(surface))),
      longestWaitMs(kFramesWaited * 1000 / refreshRate) {
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(surfaceOnQueue), queue);
}

WaylandWindowCopy::~WaylandWindowCopy() {
    buffers.clear();
    if (frameAsked != nullptr) wl_callback_destroy(frameAsked);
    wl_proxy_wrapper_destroy(surfaceOnQueue);
    wl_shm_destroy(shm);
    wl_display_flush(display);
    wl_event_queue_destroy(queue);
}

bool WaylandWindowCopy::Show(const KeptPicture& picture, const Viewport& at, PixelSize window,
                             std::span<const PixelBox> changed) {
    if (!picture.KeepsWindowOrder() || picture.Size() != PixelSize{at.width, at.height}) {
        return false;
    }
    behind.Changed(changed);
    AwaitFrameWanted();
    const std::optional<std::size_t> index = FreeBuffer(window);
    if (!index) return false;
    Fill(*index, picture, at);
    Buffer& buffer = *buffers[*index];
    wl_surface_attach(surface, buffer.handle, 0, 0);
    Damage(changed, window);
    AskWhenFrameWanted();
    wl_surface_commit(surface);
    buffer.busy = true;
    wl_display_flush(display);
    return true;
}

// Reads the display as SDL does, and handles only what came to our queue.
void WaylandWindowCopy::AwaitFrameWanted() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(longestWaitMs);
    while (frameAsked != nullptr) {
        if (wl_display_prepare_read_queue(display, queue) != 0) {
            if (wl_display_dispatch_queue_pending(display, queue) < 0) return;
            continue;
        }
        wl_display_flush(display);
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd events{wl_display_get_fd(display), POLLIN, 0};
        if (left <= 0 || poll(&events, 1, static_cast<int>(left)) <= 0) {
            wl_display_cancel_read(display);
            return;
        }
        if (wl_display_read_events(display) < 0) return;
        wl_display_dispatch_queue_pending(display, queue);
    }
}

// Asked with each frame shown. One that the compositor left unanswered is dropped.
void WaylandWindowCopy::AskWhenFrameWanted() {
    static constexpr wl_callback_listener kFrameWanted{FrameWanted};
    if (frameAsked != nullptr) wl_callback_destroy(frameAsked);
    frameAsked = wl_surface_frame(surfaceOnQueue);
    wl_callback_add_listener(frameAsked, &kFrameWanted, this);
}

void WaylandWindowCopy::FrameWanted(void* data, wl_callback* callback, std::uint32_t /*time*/) {
    wl_callback_destroy(callback);
    static_cast<WaylandWindowCopy*>(data)->frameAsked = nullptr;
}

// Waits, as the driver would, where the compositor still reads every buffer that may be had.
std::optional<std::size_t> WaylandWindowCopy::FreeBuffer(PixelSize size) {
    while (wl_display_dispatch_queue_pending(display, queue) >= 0) {
        for (std::size_t i = buffers.size(); i-- > 0;) {
            if (!buffers[i]->busy && buffers[i]->size != size) Forget(i);
        }
        const auto free = std::ranges::find_if(
            buffers, [&](const auto& each) { return !each->busy && each->size == size; });
        if (free != buffers.end()) return free - buffers.begin();
        if (buffers.size() < kMostBuffers) {
            std::unique_ptr<Buffer> made = Buffer::Make(shm, size);
            if (!made) return std::nullopt;
            buffers.push_back(std::move(made));
            return behind.Add();
        }
        if (wl_display_dispatch_queue(display, queue) < 0) return std::nullopt;
    }
    return std::nullopt;
}

void WaylandWindowCopy::Forget(std::size_t buffer) {
    buffers.erase(buffers.begin() + static_cast<std::ptrdiff_t>(buffer));
    behind.Remove(buffer);
}

// What the buffer lacks, read from the picture; all of it, bars too, where the picture lay
// elsewhere when it was last filled.
void WaylandWindowCopy::Fill(std::size_t index, const KeptPicture& picture, const Viewport& at) {
    Buffer& buffer = *buffers[index];
    const PixelBox place = Intersection(PixelBox{at.x, at.y, at.x + at.width, at.y + at.height},
                                        PixelBox::Of(buffer.size));
    const auto& lacks = behind.Lacks(index);
    const bool whole = !lacks || buffer.filledAt != at;
    if (whole) buffer.ClearBars(FromTop(place, buffer.size));
    buffer.filledAt = at;
    const std::vector<PixelBox> boxes =
        whole ? std::vector{place} : JoinedWhereClose(*lacks, kReadCallArea);
    for (const PixelBox& each : boxes) {
        const PixelBox box = Intersection(each, place);
        if (box.IsEmpty()) continue;
        const PixelBox inPicture{box.left - at.x, box.bottom - at.y, box.right - at.x,
                                 box.top - at.y};
        picture.CopyToMemory(inPicture, buffer.At(box.left, buffer.size.height - box.top),
                             buffer.size.width);
    }
    behind.CaughtUp(index);
}

// The compositor is told what changed since the buffer that it showed last, in the buffer's
// pixels where it can be.
void WaylandWindowCopy::Damage(std::span<const PixelBox> changed, PixelSize window) const {
    constexpr int kAll = std::numeric_limits<std::int32_t>::max();
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) <
        WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
        wl_surface_damage(surface, 0, 0, kAll, kAll);
        return;
    }
    if (changed.empty()) {
        wl_surface_damage_buffer(surface, 0, 0, kAll, kAll);
        return;
    }
    for (const PixelBox& each : changed) {
        const PixelBox box = FromTop(Intersection(each, PixelBox::Of(window)), window);
        if (box.IsEmpty()) continue;
        wl_surface_damage_buffer(surface, box.left, box.bottom, box.right - box.left,
                                 box.top - box.bottom);
    }
}

}  // namespace engine
