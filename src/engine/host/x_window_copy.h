#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/host/damage.h"

struct SDL_Window;

namespace engine {

// Copies boxes of the current context's back buffer to its X11 window by Xlib. It is for an EGL
// driver that keeps the back buffer across swaps but puts all of it on the window at each one,
// which costs a whole window's pixels however little changed. Nothing else may show the window
// meanwhile.
class XWindowCopy {
public:
    // Null where the window is not on X11, or keeps its pixels in a way that this cannot write.
    static std::unique_ptr<XWindowCopy> For(SDL_Window* window);

    XWindowCopy(const XWindowCopy&) = delete;
    XWindowCopy& operator=(const XWindowCopy&) = delete;
    ~XWindowCopy();

    // The boxes are in pixels from the bottom left corner of a back buffer of that size.
    void Show(std::span<const PixelBox> boxes, PixelSize size);

private:
    struct Xlib;

    // How the window keeps a pixel in 32 bits: the masks of red, green and blue.
    struct Format {
        int depth = 0;
        std::array<std::uint32_t, 3> masks{};
    };

    XWindowCopy(std::unique_ptr<const Xlib> xlib, void* display, unsigned long window,
                const Format& format);

    void Put(const PixelBox& box, PixelSize size);
    // Into `pixels`, as the window keeps them.
    void ReadInWindowOrder(const PixelBox& box);

    std::unique_ptr<const Xlib> xlib;
    void* display;
    unsigned long window;
    Format format;
    void* context;  // Xlib's graphics context for the window.
    std::vector<std::uint8_t> read;
    std::vector<std::uint32_t> pixels;
};

}  // namespace engine
