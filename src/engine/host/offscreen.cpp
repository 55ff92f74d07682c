#include "engine/host/offscreen.h"

#include <fstream>

#include "engine/host/canvas_capture.h"
#include "engine/host/gl_renderer.h"
#include "engine/runtime/file_store.h"
#include "engine/ui/canvas.h"

namespace engine {

struct Offscreen::Parts {
    explicit Parts(PixelSize size) : window(GlWindow::Kind::Offscreen, {.size = size}) {}

    GlWindow window;
    GlRenderer renderer{window};
};

Offscreen::Offscreen(PixelSize size) : parts(std::make_unique<Parts>(size)) {}

Offscreen::~Offscreen() = default;

ui::Bitmap Offscreen::Render(const ui::Canvas& canvas) {
    ui::DrawList frame;
    canvas.BuildDrawList(frame);
    parts->renderer.Draw(frame);
    return parts->renderer.ReadBack();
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

int Offscreen::DrawCalls() const {
    return parts->renderer.DrawCalls();
}

}  // namespace engine
