#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace support {

// What an X server shows of a window, as the screen would: rows from the top, four bytes a pixel
// in the order red, green, blue, opaque.
struct WindowPixels {
    unsigned long window = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The first top-level window with that title on the display (such as ":5"), or none while there
// is none.
std::optional<unsigned long> FindWindow(const std::string& display, const std::string& title);

// Throws std::runtime_error when the window cannot be read, as while it is unmapped.
WindowPixels ReadWindow(const std::string& display, unsigned long window);

}  // namespace support
