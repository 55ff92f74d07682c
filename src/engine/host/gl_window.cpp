/*
 * Opens an SDL window with an OpenGL ES 2 context and converts between its pixels and the canvas.
 * Construction runs in a fixed order: hints, video start, context attributes, window, context and
 * last the back buffer, each needing those before it. A failed step throws through one helper, and
 * the members already built are released in reverse, so video shuts down after the window and
 * context are gone. Presenting is left to the back buffer.
 */
#include "engine/host/gl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#ifdef __SANITIZE_ADDRESS__
// Keeps the graphics driver loaded. Once it is unloaded, the leak checker cannot see that the
// driver's own globals still hold its tables, and reports them as ours.
extern "C" int dlclose(void* /*library*/) {  // NOLINT(readability-identifier-naming)
    return 0;
}
#endif

namespace engine {
namespace {

constexpr PixelSize kPortraitShape{9, 16};
constexpr int kTitleBarRoom = 48;
constexpr int kStencilBits = 8;
constexpr int kColourBits = 8;

[[noreturn]] void Fail(const std::string& reason) {
    throw HostError("no usable graphics: " + reason);
}

// Whole steps of 9 by 16 keep the shape exact. A usable area of 1920 by 1080 allows min(213, 1032
// / 16 = 64) steps, hence 576 by 1024. A display too small for one step gives zero or less, which
// the constructor rejects.
PixelSize LargestPortrait() {
    SDL_Rect display{};
    if (SDL_GetDisplayUsableBounds(0, &display) != 0) Fail(SDL_GetError());
    const int steps = std::min(display.w / kPortraitShape.width,
                               (display.h - kTitleBarRoom) / kPortraitShape.height);
    return {steps * kPortraitShape.width, steps * kPortraitShape.height};
}

// Without a display SDL falls back on drivers that show nothing, where a game would seem to hang.
bool FellBackOnNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver named by hint or environment was asked for, so an offscreen window, whose hint is
    // set before video starts, passes.
    return (driver == "offscreen" || driver == "dummy") &&
           SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr;
}

// SDL reads these attributes when it creates the window and context, so later calls would not
// affect them.
void AskForGles2() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, kColourBits);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
}

ui::Vec2 ToVec2(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

// The smaller ratio makes both sides fit. A 9 by 16 canvas on 1000 by 800 pixels scales by 50 to
// 450 by 800, with x = 275 and y = 0.
Viewport Letterbox(PixelSize surface, ui::Vec2 canvasSize) {
    const ui::Vec2 room = ToVec2(surface.width, surface.height);
    const ui::Vec2 fitted = canvasSize * std::min(room.x / canvasSize.x, room.y / canvasSize.y);
    const int width = static_cast<int>(std::lround(fitted.x));
    const int height = static_cast<int>(std::lround(fitted.y));
    return {(surface.width - width) / 2, (surface.height - height) / 2, width, height};
}

GlWindow::Video::Video(Kind kind) {
    if (kind == Kind::Offscreen) {
        // Override priority wins even over a driver set in the environment, which a plain
        // SDL_SetHint leaves in force.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else if (SDL_getenv("XDG_RUNTIME_DIR") == nullptr &&
               SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
        // Wayland cannot work then, and its library would print a complaint of its own.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail(SDL_GetError());
}

GlWindow::Video::~Video() {
    // Ends every SDL subsystem, not just video.
    SDL_Quit();
}

GlWindow::GlWindow(Kind kind, const WindowOptions& options)
    : video(kind), window(nullptr, SDL_DestroyWindow), context(nullptr, SDL_GL_DeleteContext) {
    if (FellBackOnNoDisplay()) Fail("there is no display");
    if (kind == Kind::OnDisplay) xErrors.emplace();
    const PixelSize size = options.size ? *options.size : LargestPortrait();
    if (size.width <= 0 || size.height <= 0) Fail("the window would be empty");
    aspectRatio = options.aspectRatio;

    AskForGles2();
    window.reset(SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
        size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) Fail(SDL_GetError());
    context.reset(SDL_GL_CreateContext(window.get()));
    if (!context) Fail(SDL_GetError());
    SDL_GL_SetSwapInterval(1);
    backBuffer.emplace(window.get(), kind == Kind::Offscreen);
}

PixelSize GlWindow::Pixels() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window.get(), &size.width, &size.height);
    return size;
}

bool GlWindow::IsMinimised() const {
    return (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

void GlWindow::SetIcon(ui::Bitmap icon) const {
    // The surface borrows the pixels of `icon`, which must therefore outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, kColourBits * ui::Bitmap::kChannels,
        icon.width * ui::Bitmap::kChannels, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window.get(), surface);
    SDL_FreeSurface(surface);
}

void GlWindow::Present(std::span<const PixelBox> changed) {
    backBuffer->Show(changed);
}

ui::Vec2 GlWindow::ToCanvas(int x, int y, ui::Vec2 canvasSize) const {
    PixelSize size;
    SDL_GetWindowSize(window.get(), &size.width, &size.height);
    const ui::Vec2 room = ToVec2(size.width, size.height);
    // Mouse rows count from the top, canvas heights upwards, hence the flip; the half steps aim at
    // the pixel's centre.
    const ui::Vec2 pixelCentre = ToVec2(x, size.height - y) + ui::Vec2{0.5F, -0.5F};
    // The canvas's origin is its centre, and the larger ratio inverts the scale of Letterbox, so
    // points over the bars land outside the canvas. With a 9 by 16 canvas in a 450 by 800 window,
    // mouse (0, 0) becomes (-224.5, 399.5) * 0.02 = (-4.49, 7.99).
    return (pixelCentre - room / 2) * std::max(canvasSize.x / room.x, canvasSize.y / room.y);
}

}  // namespace engine
