#pragma once

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temporary_folder.h"
#include "support/virtual_display.h"

namespace support {

// A Wayland compositor of its own whose one output is a window on an X display, for real windows
// on Wayland in tests and measurements. Its pointer moves by how far the X pointer moves, and its
// desktop shell takes its shortcuts from the X keyboard while the X pointer is over the output.
class NestedWeston {
public:
    // An output of that many pixels at the top left of the screen. Throws std::runtime_error,
    // saying why, when the compositor cannot run here.
    NestedWeston(const VirtualDisplay& screen, int width, int height);

    // The X window that shows the output.
    unsigned long OutputWindow() const { return output; }

    // For "env", before a client's command: what it needs to reach the compositor, and no X.
    std::vector<std::string> ClientVariables() const;
    // A client's, and what makes the game's window a Wayland one.
    std::vector<std::string> GameVariables() const;

    // Puts the compositor's pointer at that point of its output, by pushing it into the top left
    // corner first, where it stops.
    void PointAt(int x, int y) const;
    // As a player at the keyboard would, such as "Escape" or "super+shift+f".
    void Press(const std::string& keys) const;
    void Click() const;

private:
    void Run(std::vector<std::string> command) const;

    const VirtualDisplay& screen;
    TemporaryFolder runtime;
    ChildProcess compositor;
    unsigned long output = 0;
};

}  // namespace support
