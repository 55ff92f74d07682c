#include "engine/host/back_buffer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <string_view>

#include "engine/host/x_errors.h"

namespace engine {
namespace {

// Of EGL and GLX, which are reached only where SDL has loaded them, so that the host links neither.
constexpr int kEglDraw = 0x3059;
constexpr int kEglSwapBehavior = 0x3093;
constexpr int kEglBufferPreserved = 0x3094;
constexpr int kGlxScreen = 0x800C;
constexpr std::string_view kGlxCopySubBuffer = "GLX_MESA_copy_sub_buffer";

// A function of a library that the process has loaded, or null. A library's own symbols are real,
// where a driver's lookup may answer any name that it does not know with a stub.
template <class Function>
Function Loaded(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) return nullptr;
    void* function = dlsym(handle, name);
    dlclose(handle);
    return reinterpret_cast<Function>(function);
}

// True when the context is EGL's and it agreed to keep the back buffer.
bool EglKeeps() {
    using CurrentContext = void* (*)();
    using CurrentDisplay = void* (*)();
    using CurrentSurface = void* (*)(int);
    using SurfaceAttrib = unsigned (*)(void*, void*, int, int);
    const auto context = Loaded<CurrentContext>("libEGL.so.1", "eglGetCurrentContext");
    const auto display = Loaded<CurrentDisplay>("libEGL.so.1", "eglGetCurrentDisplay");
    const auto surface = Loaded<CurrentSurface>("libEGL.so.1", "eglGetCurrentSurface");
    const auto attrib = Loaded<SurfaceAttrib>("libEGL.so.1", "eglSurfaceAttrib");
    if (context == nullptr || display == nullptr || surface == nullptr || attrib == nullptr ||
        context() == nullptr) {
        return false;
    }
    return attrib(display(), surface(kEglDraw), kEglSwapBehavior, kEglBufferPreserved) != 0;
}

bool HasExtension(const char* list, std::string_view name) {
    for (std::string_view rest = list != nullptr ? list : ""; !rest.empty();) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == name) return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

}  // namespace

BackBuffer::BackBuffer(SDL_Window* window, bool offscreen)
    : window(window),
      offscreen(offscreen),
      readySize(DrawableSize()),
      errorsSeen(XErrorWatch::Count()) {
    if (offscreen || EglKeeps()) {
        keeps = true;
        return;
    }
    using CurrentContext = void* (*)();
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using QueryContext = int (*)(void*, void*, int, int*);
    using QueryExtensions = const char* (*)(void*, int);
    using ProcAddress = CopySubBuffer (*)(const unsigned char*);
    for (const char* library : {"libGLX.so.0", "libGL.so.1"}) {
        const auto context = Loaded<CurrentContext>(library, "glXGetCurrentContext");
        const auto currentDisplay = Loaded<CurrentDisplay>(library, "glXGetCurrentDisplay");
        const auto currentDrawable = Loaded<CurrentDrawable>(library, "glXGetCurrentDrawable");
        const auto query = Loaded<QueryContext>(library, "glXQueryContext");
        const auto extensions = Loaded<QueryExtensions>(library, "glXQueryExtensionsString");
        const auto procAddress = Loaded<ProcAddress>(library, "glXGetProcAddressARB");
        if (context == nullptr || currentDisplay == nullptr || currentDrawable == nullptr ||
            query == nullptr || extensions == nullptr || procAddress == nullptr ||
            context() == nullptr) {
            continue;
        }
        int screen = 0;
        query(currentDisplay(), context(), kGlxScreen, &screen);
        if (!HasExtension(extensions(currentDisplay(), screen), kGlxCopySubBuffer)) return;
        // Real, now that the extension is there.
        copySubBuffer = procAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA"));
        if (copySubBuffer == nullptr) return;
        display = currentDisplay();
        drawable = currentDrawable();
        keeps = true;
        return;
    }
}

bool BackBuffer::Ready() {
    const PixelSize size = DrawableSize();
    const std::uint64_t errors = XErrorWatch::Count();
    if (size == readySize && errors == errorsSeen) return true;
    readySize = size;
    errorsSeen = errors;
    if (!offscreen) SDL_GL_SwapWindow(window);
    return false;
}

// Copies never reach past the back buffer as it was when the frame began, where the X server
// would refuse them.
void BackBuffer::Show(std::span<const PixelBox> changed) const {
    if (copySubBuffer == nullptr) {
        SDL_GL_SwapWindow(window);
        return;
    }
    const PixelBox all = PixelBox::Of(readySize);
    if (changed.empty()) changed = std::span(&all, 1);
    for (const PixelBox& each : changed) {
        const PixelBox box = Intersection(each, all);
        if (box.IsEmpty()) continue;
        copySubBuffer(display, drawable, box.left, box.bottom, box.right - box.left,
                      box.top - box.bottom);
    }
}

PixelSize BackBuffer::DrawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window, &size.width, &size.height);
    return size;
}

}  // namespace engine
