#include "engine/host/offscreen.h"

#include <GLES2/gl2.h>

#include <fstream>

#include "engine/host/canvas_capture.h"
#include "engine/host/gl_renderer.h"
#include "engine/runtime/file_store.h"
#include "engine/ui/canvas.h"

namespace engine {

struct Offscreen::Parts {
    Parts(PixelSize size, Surface surface)
        : window(GlWindow::Kind::Offscreen, {.size = size}),
          renderer(window, surface == Surface::Kept ? GlRenderer::Keeping::BackBuffer
                                                    : GlRenderer::Keeping::Copy),
          surface(surface) {}

    GlWindow window;
    GlRenderer renderer;
    Surface surface;
};

Offscreen::Offscreen(PixelSize size, Surface surface)
    : parts(std::make_unique<Parts>(size, surface)) {}

Offscreen::~Offscreen() = default;

ui::Bitmap Offscreen::Render(const ui::Canvas& canvas) {
    ui::DrawList frame;
    canvas.BuildDrawList(frame);
    parts->renderer.Draw(frame);
    return parts->renderer.ReadBack();
}

ui::Bitmap Offscreen::RenderWhole(const ui::Canvas& canvas) {
    parts->renderer.Forget();
    return Render(canvas);
}

void Offscreen::WritePng(const ui::Canvas& canvas, const std::string& path) {
    const Bytes png = ui::EncodePng(Render(canvas));
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), std::ssize(png));
    file.close();
    if (png.empty() || !file) throw FileError("cannot write " + path);
}

Task<Bytes> Offscreen::CapturePng(const ui::Canvas& canvas) {
    return CaptureCanvas(&canvas, parts->renderer);
}

void Offscreen::Show() {
    parts->renderer.Present();
    if (parts->surface == Surface::Kept) return;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
}

std::int64_t Offscreen::DrawnArea() const {
    return parts->renderer.DrawnArea();
}

int Offscreen::DrawCalls() const {
    return parts->renderer.DrawCalls();
}

}  // namespace engine
