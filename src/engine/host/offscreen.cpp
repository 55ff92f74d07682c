/*
 * Draws canvases on an offscreen window and imitates what a real one does to its back buffer when
 * it presents. Render builds a draw list, lets the renderer draw it and reads the pixels back;
 * WritePng goes the same way and then to a file. Show presents and then leaves the surface as its
 * kind demands: untouched, filled with a marker colour, or holding an older picture whose age the
 * window is told.
 */
#include "engine/host/offscreen.h"

#include <GLES2/gl2.h>

#include <array>
#include <fstream>

#include "engine/host/canvas_capture.h"
#include "engine/host/gl_renderer.h"
#include "engine/host/kept_picture.h"
#include "engine/host/quad_batch.h"
#include "engine/runtime/file_store.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

void FillWithNoPicturesColour() {
    // A scissor left on would confine the clear to its box.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Puts back the clear colour that QuadBatch sets once in its constructor and relies on in its
    // own clears.
    glClearColor(0, 0, 0, 1);
}

// Back buffers taken in turn. The surface plays the one being drawn, and the others are copies.
class AgedBuffers {
public:
    explicit AgedBuffers(PixelSize size) : size(size) {}

    // Keeps the one just shown, and puts the next in the surface. Answers its age.
    int Swap() {
        const Viewport whole{0, 0, size.width, size.height};
        // Whether the buffer is new does not matter, since Take overwrites all of it.
        buffers[next].Fit(size);
        buffers[next].Take(whole, PixelBox::Of(size));
        shownAt[next] = ++presents;
        next = (next + 1) % buffers.size();
        if (shownAt[next] == 0) {
            FillWithNoPicturesColour();
            return 0;
        }
        batch.Begin(whole);
        const ui::Vec2 pixels{static_cast<float>(size.width), static_cast<float>(size.height)};
        batch.Add({{ui::kZero, pixels}, {ui::kZero, ui::kOne}}, ui::Affine{},
                  buffers[next].Picture(), ui::kWhite);
        batch.End();
        // The first two swaps meet buffers never shown and answer 0. At the third, presents is 3
        // and the next buffer was shown at 1, so its age is 3 - 1 + 1 = 3, and so it stays.
        return presents - shownAt[next] + 1;
    }

private:
    PixelSize size;
    QuadBatch batch;
    std::array<KeptPicture, 3> buffers;
    std::array<int, 3> shownAt{};  // 0 for one never shown.
    std::size_t next = 0;
    int presents = 0;
};

}  // namespace

struct Offscreen::Parts {
    Parts(PixelSize size, Surface surface)
        : window(GlWindow::Kind::Offscreen, {.size = size}),
          renderer(window, surface == Surface::LostWhenShown ? GlRenderer::Keeping::Copy
                                                             : GlRenderer::Keeping::BackBuffer),
          surface(surface),
          aged(size) {}

    // Declared first, since the renderer is built on it, and so destroyed last, after the members
    // that hold GL objects.
    GlWindow window;
    GlRenderer renderer;
    Surface surface;
    AgedBuffers aged;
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
    // Without its memory of the last picture, the renderer has nothing to compare with and draws
    // everything.
    parts->renderer.Forget();
    return Render(canvas);
}

void Offscreen::WritePng(const ui::Canvas& canvas, const std::string& path) {
    const Bytes png = ui::EncodePng(Render(canvas));
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), std::ssize(png));
    // Closing flushes what is still buffered, so a full disk may show only now. The test of the
    // stream has to follow it.
    file.close();
    if (png.empty() || !file) throw FileError("cannot write " + path);
}

Task<Bytes> Offscreen::CapturePng(const ui::Canvas& canvas) {
    return CaptureCanvas(&canvas, parts->renderer);
}

void Offscreen::Show() {
    parts->renderer.Present();
    switch (parts->surface) {
        case Surface::Kept:
            return;
        case Surface::LostWhenShown:
            return FillWithNoPicturesColour();
        case Surface::ThreeAged:
            return parts->window.PretendBufferAge(parts->aged.Swap());
    }
}

std::int64_t Offscreen::DrawnArea() const {
    return parts->renderer.DrawnArea();
}

int Offscreen::DrawCalls() const {
    return parts->renderer.DrawCalls();
}

}  // namespace engine
