#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/host/back_buffer.h"
#include "engine/host/host.h"
#include "engine/host/x_errors.h"
#include "engine/ui/geometry.h"

struct SDL_Window;

namespace engine {

// Pixels of a surface, counted from its bottom left corner.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The surface keeps its rows from the top, so that what is drawn into it is turned over.
    bool upsideDown = false;

    friend bool operator==(const Viewport&, const Viewport&) = default;
};

// The largest centred part of a surface that has the shape of the canvas.
Viewport Letterbox(PixelSize surface, ui::Vec2 canvasSize);

// An SDL window whose OpenGL ES 2 context is current for as long as it lives.
class GlWindow {
public:
    enum class Kind { OnDisplay, Offscreen };

    // Throws HostError.
    GlWindow(Kind kind, const WindowOptions& options);

    PixelSize Pixels() const;
    float AspectRatio() const { return aspectRatio; }
    bool IsMinimised() const;
    void SetIcon(ui::Bitmap icon) const;
    // Before a frame is drawn. False when the back buffer no longer holds the frame last shown.
    bool BeginFrame() { return backBuffer->Ready(); }
    void Present() { Present({}); }
    // Where the window keeps its back buffer by copying from it, copies only the boxes that
    // changed since the last; empty means all.
    void Present(std::span<const PixelBox> changed);
    // Shows a copy of the frame kept elsewhere, where the window can without its back buffer: see
    // BackBuffer::ShowKept.
    bool PresentKept(const KeptPicture& picture, const Viewport& at,
                     std::span<const PixelBox> changed) {
        return backBuffer->ShowKept(picture, at, changed);
    }
    // Whether the window tells what its back buffer holds once it has been presented: see
    // BackBuffer.
    bool TellsBufferAge() const { return backBuffer->TellsAge(); }
    int BufferAge() const { return backBuffer->Age(); }
    // For an offscreen surface that stands in for a window with several back buffers.
    void PretendBufferAge(int age) { backBuffer->PretendAge(age); }

    // The point of the canvas under a mouse position.
    ui::Vec2 ToCanvas(int x, int y, ui::Vec2 canvasSize) const;

private:
    struct Video {
        explicit Video(Kind kind);
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video();
    };

    Video video;
    std::optional<XErrorWatch> xErrors;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(void*)> context;
    float aspectRatio = 1;
    std::optional<BackBuffer> backBuffer;
};

}  // namespace engine
