#pragma once

#include <string>
#include <vector>

#include "bench/launch/screen_points.h"
#include "support/nested_weston.h"
#include "support/virtual_display.h"

namespace launch {

// Where the game's window is shown, and how a player's clicks and keys reach it.
class Desktop {
public:
    virtual ~Desktop() = default;

    // For "env", before the game's command.
    virtual std::vector<std::string> Variables() const = 0;
    // At a point of the window that the game fills.
    virtual void Click(Pixel pixel) const = 0;
    virtual void Press(const std::string& keys) const = 0;
};

// A virtual X display of the window's size, with no window manager, where the game's window fills
// the screen from its top left corner.
class XDesktop : public Desktop {
public:
    explicit XDesktop(engine::PixelSize window);

    std::vector<std::string> Variables() const override;
    void Click(Pixel pixel) const override;
    void Press(const std::string& keys) const override;

private:
    support::VirtualDisplay display;
};

// A Wayland compositor whose output has the window's size. The game fills it once it is
// fullscreen, which its shortcut asks for.
class WaylandDesktop : public Desktop {
public:
    // Throws std::runtime_error, saying why, when the compositor cannot run here.
    explicit WaylandDesktop(engine::PixelSize window);

    std::vector<std::string> Variables() const override;
    void Click(Pixel pixel) const override;
    void Press(const std::string& keys) const override;

    // With the pointer over the output, so that the compositor has the keyboard.
    void AskFullscreen() const;

private:
    engine::PixelSize window;
    support::VirtualDisplay screen;
    support::NestedWeston compositor;
};

}  // namespace launch
