#pragma once

#include <memory>
#include <string>

#include "engine/host/host.h"
#include "engine/runtime/file_store.h"
#include "engine/runtime/task.h"
#include "engine/ui/bitmap.h"

namespace ui {
class Canvas;
}

namespace engine {

// Draws canvases exactly as the window does, but needs no display. It can serve any number of
// runtimes. One at a time in a process, used from the thread that made it.
class Offscreen {
public:
    // Throws HostError.
    explicit Offscreen(PixelSize size);
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    ~Offscreen();

    ui::Bitmap Render(const ui::Canvas& canvas);

    // Throws FileError.
    void WritePng(const ui::Canvas& canvas, const std::string& path);

    // As the window's ScreenCapture does it: the PNG is made on another thread while frames go on.
    Task<Bytes> CapturePng(const ui::Canvas& canvas);

    // Of the last picture.
    int DrawCalls() const;

private:
    struct Parts;

    std::unique_ptr<Parts> parts;
};

}  // namespace engine
