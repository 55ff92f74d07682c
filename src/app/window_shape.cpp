#include "app/window_shape.h"

#include <algorithm>

namespace baloot {
namespace {

constexpr float kTallestShape = 9.0F / 21;
// The layout grid spreads no wider; see Constants::Calculate.
constexpr float kWidestShape = 3.0F / 5;
// That of a window of no given size.
constexpr float kUsualShape = 9.0F / 16;

}  // namespace

float CanvasAspectRatio(std::optional<WindowSize> window) {
    if (!window) return kUsualShape;
    const float shape = static_cast<float>(window->width) / static_cast<float>(window->height);
    return std::clamp(shape, kTallestShape, kWidestShape);
}

engine::WindowOptions WindowFor(const Options& options) {
    engine::WindowOptions window{
        .title = "Baloot", .size = {}, .aspectRatio = CanvasAspectRatio(options.size)};
    if (options.size) window.size = {options.size->width, options.size->height};
    return window;
}

}  // namespace baloot
