/*
 * Draws and reads back before the returned task waits, then polls a PNG encoder once per frame
 * until its bytes are ready.
 */
#include "engine/host/canvas_capture.h"

#include <chrono>
#include <future>
#include <utility>

#include "engine/ui/canvas.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

Task<Bytes> EncodeInBackground(ui::Bitmap picture) {
    // A deferred launch would never report ready, so without std::launch::async the loop below
    // could run forever.
    std::future<Bytes> png =
        std::async(std::launch::async, ui::EncodePng, std::move(picture), ui::PngChannels::Rgb);
    while (png.wait_for(0s) != std::future_status::ready) co_await NextFrame();
    co_return png.get();
}

}  // namespace

Task<Bytes> CaptureCanvas(const ui::Canvas* canvas, GlRenderer& renderer) {
    if (canvas == nullptr) return EncodeInBackground({});
    ui::DrawList frame;
    canvas->BuildDrawList(frame);
    renderer.Draw(frame);
    return EncodeInBackground(renderer.ReadBack());
}

}  // namespace engine
