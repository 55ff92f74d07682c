#include "engine/host/back_buffer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/host/loaded_function.h"
#include "engine/host/wayland_window_copy.h"
#include "engine/host/x_errors.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {

// Of EGL and GLX, which are reached only where SDL has loaded them, so that the host links neither.
constexpr int kEglDraw = 0x3059;
constexpr int kEglExtensions = 0x3055;
constexpr int kEglSwapBehavior = 0x3093;
constexpr int kEglBufferPreserved = 0x3094;
constexpr int kEglBufferAge = 0x313D;
constexpr int kGlxScreen = 0x800C;
constexpr int kGlxBackBufferAge = 0x20F4;

constexpr const char* kEgl = "libEGL.so.1";

// A copy in place waits for the X server to take it, which costs about as much as copying this
// many pixels more, so boxes that lie that close are copied as one.
constexpr std::int64_t kCopyCallArea = 128 * 256;

// For the developer log, by BackBuffer's ways.
constexpr const char* kWayNames[] = {"is kept", "is copied in place", "tells its age to EGL",
                                     "tells its age to GLX", "is lost at each swap"};
constexpr const char* kGlxLibraries[] = {"libGLX.so.0", "libGL.so.1"};

bool HasExtension(const char* list, std::string_view name) {
    for (std::string_view rest = list != nullptr ? list : ""; !rest.empty();) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == name) return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

// A driver's function, which is real once its extension is there.
template <class Function, class ProcAddress>
Function Extension(ProcAddress procAddress, const char* name) {
    using Name = std::conditional_t<std::is_invocable_v<ProcAddress, const char*>, const char*,
                                    const unsigned char*>;
    return reinterpret_cast<Function>(procAddress(reinterpret_cast<Name>(name)));
}

}  // namespace

BackBuffer::BackBuffer(SDL_Window* window, bool offscreen)
    : window(window),
      offscreen(offscreen),
      readySize(DrawableSize()),
      errorsSeen(XErrorWatch::Count()),
      sizedAtSwaps(!offscreen && std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
    if (offscreen) {
        way = Way::Kept;
        return;
    }
    FindEgl();
    if (way == Way::Swaps) FindGlx();
    if (way == Way::Kept && swapEglWithDamage == nullptr) windowCopy = XWindowCopy::For(window);
    if (way == Way::Swaps) waylandCopy = WaylandWindowCopy::For(window);
    LogInfo("the window's back buffer {}{}", kWayNames[static_cast<int>(way)],
            swapEglWithDamage != nullptr ? ", and swaps show only what changed"
            : windowCopy                 ? ", and what changed is copied to the window"
            : waylandCopy                ? ", and the window shows buffers of its own"
                                         : "");
}

BackBuffer::~BackBuffer() = default;

void BackBuffer::FindEgl() {
    using CurrentContext = void* (*)();
    using CurrentDisplay = void* (*)();
    using CurrentSurface = void* (*)(int);
    using QueryString = const char* (*)(void*, int);
    using SurfaceAttrib = unsigned (*)(void*, void*, int, int);
    using ProcAddress = void (*(*)(const char*))();
    const auto context = Loaded<CurrentContext>(kEgl, "eglGetCurrentContext");
    const auto currentDisplay = Loaded<CurrentDisplay>(kEgl, "eglGetCurrentDisplay");
    const auto currentSurface = Loaded<CurrentSurface>(kEgl, "eglGetCurrentSurface");
    const auto queryString = Loaded<QueryString>(kEgl, "eglQueryString");
    const auto attrib = Loaded<SurfaceAttrib>(kEgl, "eglSurfaceAttrib");
    const auto procAddress = Loaded<ProcAddress>(kEgl, "eglGetProcAddress");
    queryEglSurface = Loaded<QueryEglSurface>(kEgl, "eglQuerySurface");
    if (context == nullptr || currentDisplay == nullptr || currentSurface == nullptr ||
        queryString == nullptr || attrib == nullptr || procAddress == nullptr ||
        queryEglSurface == nullptr || context() == nullptr) {
        return;
    }
    display = currentDisplay();
    eglSurface = currentSurface(kEglDraw);
    const char* extensions = queryString(display, kEglExtensions);
    for (const auto& [extension, function] :
         {std::pair{"EGL_KHR_swap_buffers_with_damage", "eglSwapBuffersWithDamageKHR"},
          std::pair{"EGL_EXT_swap_buffers_with_damage", "eglSwapBuffersWithDamageEXT"}}) {
        if (swapEglWithDamage == nullptr && HasExtension(extensions, extension)) {
            swapEglWithDamage = Extension<SwapEglWithDamage>(procAddress, function);
        }
    }
    if (HasExtension(extensions, "EGL_EXT_buffer_age")) {
        way = Way::EglAged;
    } else if (attrib(display, eglSurface, kEglSwapBehavior, kEglBufferPreserved) != 0) {
        way = Way::Kept;
    }
}

void BackBuffer::FindGlx() {
    using CurrentContext = void* (*)();
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using QueryContext = int (*)(void*, void*, int, int*);
    using QueryExtensions = const char* (*)(void*, int);
    using ProcAddress = void (*(*)(const unsigned char*))();
    for (const char* library : kGlxLibraries) {
        const auto context = Loaded<CurrentContext>(library, "glXGetCurrentContext");
        const auto currentDisplay = Loaded<CurrentDisplay>(library, "glXGetCurrentDisplay");
        const auto currentDrawable = Loaded<CurrentDrawable>(library, "glXGetCurrentDrawable");
        const auto query = Loaded<QueryContext>(library, "glXQueryContext");
        const auto queryExtensions = Loaded<QueryExtensions>(library, "glXQueryExtensionsString");
        const auto procAddress = Loaded<ProcAddress>(library, "glXGetProcAddressARB");
        if (context == nullptr || currentDisplay == nullptr || currentDrawable == nullptr ||
            query == nullptr || queryExtensions == nullptr || procAddress == nullptr ||
            context() == nullptr) {
            continue;
        }
        display = currentDisplay();
        drawable = currentDrawable();
        int screen = 0;
        query(display, context(), kGlxScreen, &screen);
        const char* extensions = queryExtensions(display, screen);
        if (HasExtension(extensions, "GLX_EXT_buffer_age")) {
            queryGlxDrawable = Extension<QueryGlxDrawable>(procAddress, "glXQueryDrawable");
            if (queryGlxDrawable != nullptr) way = Way::GlxAged;
        } else if (HasExtension(extensions, "GLX_MESA_copy_sub_buffer")) {
            copySubBuffer = Extension<CopySubBuffer>(procAddress, "glXCopySubBufferMESA");
            if (copySubBuffer != nullptr) way = Way::CopiesInPlace;
        }
        return;
    }
}

bool BackBuffer::Ready() {
    // A swap leaves the back buffer undefined.
    const bool swapped = std::exchange(swappedWhole, false);
    if (swapped) TakeDriversSize();
    const PixelSize size = DrawableSize();
    const std::uint64_t errors = XErrorWatch::Count();
    if (size == readySize && errors == errorsSeen) return !swapped;
    errorsSeen = errors;
    readySize = size;
    if (sizedAtSwaps) {
        SDL_GL_SwapWindow(window);
        TakeDriversSize();
        readySize = DrawableSize();
        // The window may have changed again while the driver took its size.
        swapsWhole = way == Way::CopiesInPlace;
    }
    return false;
}

// After a swap the driver takes the window's size when it is next drawn into, asking the X server.
// What the server said of the window before it answered is among the events that SDL then reads,
// so the size that SDL gives is the driver's unless the window changed again since.
void BackBuffer::TakeDriversSize() {
    // Nothing is drawn, but the driver takes the size all the same.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    SDL_PumpEvents();
}

int BackBuffer::Age() const {
    switch (way) {
        case Way::EglAged: {
            int age = 0;
            return queryEglSurface(display, eglSurface, kEglBufferAge, &age) != 0 ? age : 0;
        }
        case Way::GlxAged: {
            unsigned age = 0;
            queryGlxDrawable(display, drawable, kGlxBackBufferAge, &age);
            return static_cast<int>(age);
        }
        case Way::Kept:
            return offscreen ? pretendedAge : 1;
        case Way::CopiesInPlace:
            return 1;
        case Way::Swaps:
            return 0;
    }
    return 0;
}

// Copies never reach past the back buffer as it was when the frame began, where the X server
// would refuse them; nor do the changes that EGL is told of.
void BackBuffer::Show(std::span<const PixelBox> changed) {
    if (offscreen) return;
    const PixelBox all = PixelBox::Of(readySize);
    if (windowCopy) {
        windowCopy->Show(changed.empty() ? std::span(&all, 1) : changed, readySize);
    } else if (copySubBuffer != nullptr && !std::exchange(swapsWhole, false)) {
        if (changed.empty()) changed = std::span(&all, 1);
        for (const PixelBox& each : JoinedWhereClose(changed, kCopyCallArea)) {
            const PixelBox box = Intersection(each, all);
            if (box.IsEmpty()) continue;
            copySubBuffer(display, drawable, box.left, box.bottom, box.right - box.left,
                          box.top - box.bottom);
        }
    } else if (swapEglWithDamage != nullptr && !changed.empty()) {
        std::vector<int> rects;
        for (const PixelBox& each : changed) {
            const PixelBox box = Intersection(each, all);
            if (!box.IsEmpty()) {
                rects.insert(rects.end(),
                             {box.left, box.bottom, box.right - box.left, box.top - box.bottom});
            }
        }
        swapEglWithDamage(display, eglSurface, rects.data(), static_cast<int>(rects.size() / 4));
    } else {
        SDL_GL_SwapWindow(window);
        swappedWhole = way == Way::CopiesInPlace;
    }
}

bool BackBuffer::ShowKept(const KeptPicture& picture, const Viewport& at,
                          std::span<const PixelBox> changed) {
    return waylandCopy && waylandCopy->Show(picture, at, DrawableSize(), changed);
}

PixelSize BackBuffer::DrawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window, &size.width, &size.height);
    return size;
}

}  // namespace engine
