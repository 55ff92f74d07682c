#include "bench/launch/screen_points.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/ui/canvas.h"
#include "shell/widgets/gui_base_class.h"
#include "sim/world.h"

namespace launch {
namespace {

// Found on a simulated device of the window's shape, whose canvas has the same layout. The point is
// one that a finger can reach, such as the visible part of a mode that the carousel half hides.
Pixel PixelOf(const sim::Device& device, const std::string& name, engine::PixelSize window) {
    ui::Widget button = device.Find(name);
    while (button && !button.HasButton()) button = button.Parent();
    const std::optional<ui::Vec2> visible = device.GetCanvas().VisiblePoint(button);
    if (!visible) throw std::runtime_error("no finger can reach " + name);
    const float pixelsPerUnit = static_cast<float>(window.width) / baloot::GUIBaseClass::width;
    const ui::Vec2 point = *visible * pixelsPerUnit;
    return {window.width / 2 + static_cast<int>(std::lround(point.x)),
            window.height / 2 - static_cast<int>(std::lround(point.y))};
}

}  // namespace

ScreenPoints::ScreenPoints(engine::PixelSize window) {
    sim::World world(
        {.aspectRatio = static_cast<float>(window.width) / static_cast<float>(window.height)});
    sim::Device& device = world.AddDevice();
    world.Advance(1);
    english = PixelOf(device, "englishBtn", window);
    guestLogin = PixelOf(device, "guestLogin", window);
    device.SignIn();
    settings = PixelOf(device, "settings", window);
    leaderboard = PixelOf(device, "leaderboard", window);
    training = PixelOf(device, "offlineBtnGO", window);
}

}  // namespace launch
