#pragma once

#include <string>

#include "support/child_process.h"

namespace support {

// An X server of its own that shows nothing, for real windows in tests and measurements.
class VirtualDisplay {
public:
    // A screen of that many pixels. Throws std::runtime_error when the server does not start.
    VirtualDisplay(int width, int height);

    // "DISPLAY=:N", for "env".
    const std::string& Variable() const { return variable; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    int width;
    int height;
    ChildProcess server;
    std::string variable;
};

}  // namespace support
