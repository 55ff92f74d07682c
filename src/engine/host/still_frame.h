#pragma once

#include <string>

#include "engine/host/gl_renderer.h"

namespace ui {
class Canvas;
}

namespace engine {

// For tests of the window as a desktop treats it. When the process is sent SIGUSR1, time stops
// for the app, so that nothing moves any more, and the frame is drawn whole and written to a PNG
// file, to compare with what the window shows. It prints "still frame N" once the Nth is written.
// SIGUSR2 lets time run again, and it prints "time runs N" for the Nth. Without a file it does
// nothing.
class StillFrame {
public:
    explicit StillFrame(std::string file);

    bool Holds() const { return holds; }

    // After a frame has been shown.
    void AfterFrame(GlRenderer& renderer, const ui::Canvas& canvas);

private:
    std::string file;
    bool holds = false;
    int written = 0;
    int resumed = 0;
};

}  // namespace engine
