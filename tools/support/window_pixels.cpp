/*
 * Finds a window by its title and copies its pixels out of the X server as bytes. Each call opens
 * a connection of its own, which closes on every way out, so the window's number is all that
 * passes from FindWindow to ReadWindow.
 */
#include "support/window_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <stdexcept>

namespace support {
namespace {

using Connection = std::unique_ptr<Display, int (*)(Display*)>;

Connection Open(const std::string& display) {
    Connection connection(XOpenDisplay(display.c_str()), XCloseDisplay);
    if (!connection) throw std::runtime_error("cannot open the display " + display);
    return connection;
}

// Keeps a refused request from ending the process, as Xlib's own handler would.
int Ignore(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

// Moves the masked bits down to bit 0: pixel 0x112233 with mask 0xFF00 shifts by 8 and gives 0x22.
// A mask of 0 has no lowest bit for the loop to find, hence the early answer.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    return static_cast<std::uint8_t>((pixel & mask) >> shift);
}

}  // namespace

std::optional<unsigned long> FindWindow(const std::string& display, const std::string& title) {
    const Connection connection = Open(display);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(connection.get(), DefaultRootWindow(connection.get()), &root, &parent, &children,
                   &count) == 0) {
        return std::nullopt;
    }
    std::optional<unsigned long> found;
    // Only direct children of the root are looked at, and the title must match exactly. Windows
    // without a name are passed over.
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(connection.get(), children[i], &name) != 0 && name != nullptr) {
            if (title == name) found = children[i];
            XFree(name);
        }
    }
    XFree(children);
    return found;
}

WindowPixels ReadWindow(const std::string& display, unsigned long window) {
    const Connection connection = Open(display);
    // The handler is shared by the whole process, so it is put back before anything can throw.
    // Both requests in between wait for their reply, so their errors arrive while it is in place.
    const auto previous = XSetErrorHandler(Ignore);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(connection.get(), window, &attributes) != 0 &&
        attributes.map_state == IsViewable) {
        image = XGetImage(connection.get(), window, 0, 0, attributes.width, attributes.height,
                          AllPlanes, ZPixmap);
    }
    XSetErrorHandler(previous);
    if (image == nullptr) throw std::runtime_error("the window cannot be read");
    WindowPixels pixels{window, attributes.width, attributes.height, {}};
    // The cast comes first, so that the product is worked out in size_t and not in int.
    pixels.rgba.reserve(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.rgba.insert(pixels.rgba.end(),
                               {Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                                Channel(pixel, image->blue_mask), 0xFF});
        }
    }
    XDestroyImage(image);
    return pixels;
}

}  // namespace support
