#pragma once

#include "engine/host/gl_renderer.h"
#include "engine/runtime/task.h"
#include "engine/ui/device.h"

namespace ui {
class Canvas;
}

namespace engine {

// Draws the canvas and reads its pixels at once, on the renderer's thread, and leaves the encoding
// to another thread while frames go on. Empty without a canvas.
Task<Bytes> CaptureCanvas(const ui::Canvas* canvas, GlRenderer& renderer);

}  // namespace engine
