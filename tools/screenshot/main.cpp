// Writes what an X display shows as a PNG, for looking at the real window under a virtual display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/bitmap.h"

namespace {

// The eight bits of a colour channel that `mask` picks out of a pixel.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
}

ui::Bitmap Grab(Display* display) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    // XDestroyImage is a macro, so it is called through a function of our own.
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    const std::unique_ptr<XImage, decltype(destroy)> image(
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap),
        destroy);
    if (!image) throw std::runtime_error("the display gave no picture");
    ui::Bitmap bitmap = ui::Bitmap::Blank(attributes.width, attributes.height);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            std::uint8_t* out = bitmap.At(x, y);
            out[0] = Channel(pixel, image->red_mask);
            out[1] = Channel(pixel, image->green_mask);
            out[2] = Channel(pixel, image->blue_mask);
            out[3] = 255;
        }
    }
    return bitmap;
}

}  // namespace

constexpr const char* kUsage = "usage: baloot-screenshot FILE.png  (the display is $DISPLAY)\n";

int main(int argc, char** argv) {
    const std::string_view file = argc == 2 ? argv[1] : "";
    if (file == "-h" || file == "--help") {
        std::cout << kUsage;
        return 0;
    }
    // A name that starts with a dash is an option that this program does not have.
    if (file.empty() || file.starts_with('-')) {
        std::cerr << kUsage;
        return 2;
    }
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) {
        std::cerr << "baloot-screenshot: cannot open the display\n";
        return 1;
    }
    try {
        const std::vector<std::uint8_t> png = ui::EncodePng(Grab(display.get()));
        std::ofstream out(argv[1], std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + std::string(file));
    } catch (const std::exception& error) {
        std::cerr << "baloot-screenshot: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
