/*
 * Sends a bench's clicks and keys to the game's window, on X through xdotool processes and on
 * Wayland through the nested compositor itself.
 */
#include "bench/launch/desktop.h"

#include "support/child_process.h"

namespace launch {

XDesktop::XDesktop(engine::PixelSize window) : display(window.width, window.height) {}

std::vector<std::string> XDesktop::Variables() const {
    return {display.Variable()};
}

void XDesktop::Click(Pixel pixel) const {
    // One xdotool run both moves and clicks, and waiting for it means the click has been sent when
    // this returns.
    support::ChildProcess({"env", display.Variable(), "xdotool", "mousemove",
                           std::to_string(pixel.x), std::to_string(pixel.y), "click", "1"})
        .Wait();
}

void XDesktop::Press(const std::string& keys) const {
    support::ChildProcess({"env", display.Variable(), "xdotool", "key", keys}).Wait();
}

// The compositor is built on the screen, so the screen has to be declared before it.
WaylandDesktop::WaylandDesktop(engine::PixelSize window)
    : window(window),
      screen(window.width, window.height),
      compositor(screen, window.width, window.height) {}

std::vector<std::string> WaylandDesktop::Variables() const {
    return compositor.GameVariables();
}

void WaylandDesktop::Click(Pixel pixel) const {
    compositor.PointAt(pixel.x, pixel.y);
    compositor.Click();
}

void WaylandDesktop::Press(const std::string& keys) const {
    compositor.Press(keys);
}

void WaylandDesktop::AskFullscreen() const {
    // Counted from 0, the last pixel of a 540 by 960 output is (539, 959).
    compositor.PointAt(window.width - 1, window.height - 1);
    compositor.Press("super+shift+f");
}

}  // namespace launch
