#pragma once

#include <cstdint>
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
    // Whether its surface keeps the last picture once it is shown, as some windows' back buffers
    // do, or loses it, as others' do: then the renderer keeps a copy of its own. Or it stands for
    // three back buffers taken in turn, each of which holds the picture shown three presents
    // before, as a driver that tells their age has.
    enum class Surface { Kept, LostWhenShown, ThreeAged };

    // Throws HostError.
    explicit Offscreen(PixelSize size, Surface surface = Surface::Kept);
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    ~Offscreen();

    // Draws only what changed since the last picture, as the window does.
    ui::Bitmap Render(const ui::Canvas& canvas);
    // Draws all of it, as a first frame is drawn.
    ui::Bitmap RenderWhole(const ui::Canvas& canvas);

    // Throws FileError.
    void WritePng(const ui::Canvas& canvas, const std::string& path);

    // As the window's ScreenCapture does it: the PNG is made on another thread while frames go on.
    Task<Bytes> CapturePng(const ui::Canvas& canvas);

    // Shows the last picture, as a window presents it. A surface that loses it is then filled with
    // a colour that no picture has; three aged buffers give the one shown longest ago.
    void Show();

    // Of the last picture.
    int DrawCalls() const;
    // The pixels that the last picture drew afresh.
    std::int64_t DrawnArea() const;

private:
    struct Parts;

    std::unique_ptr<Parts> parts;
};

}  // namespace engine
