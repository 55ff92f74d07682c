#pragma once

#include <cstdint>

namespace engine {

// Keeps an error that the X server reports from ending the process, as Xlib's own handler would.
// Such an error is most often a present that no longer fits the window: a change of size reaches
// the graphics driver later than the window. The frame after it is drawn and shown whole, so the
// error costs one frame and nothing else. While one lives, it is the process's handler; a program
// with no X display has none to replace.
class XErrorWatch {
public:
    XErrorWatch();
    XErrorWatch(const XErrorWatch&) = delete;
    XErrorWatch& operator=(const XErrorWatch&) = delete;
    ~XErrorWatch();

    // Grows with every error that the server reported. Any thread may ask.
    static std::uint64_t Count();

private:
    bool installed = false;
};

}  // namespace engine
