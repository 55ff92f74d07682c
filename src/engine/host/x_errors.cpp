#include "engine/host/x_errors.h"

#include <X11/Xlib.h>

#include <atomic>

#include "engine/host/loaded_function.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {

using SetHandler = XErrorHandler (*)(XErrorHandler);

std::atomic<std::uint64_t> errors{0};
// The handler is the process's, so there is one of each.
SetHandler setHandler = nullptr;
XErrorHandler previous = nullptr;

// Only the first few are logged, since a window being dragged larger can cause one a frame.
constexpr std::uint64_t kErrorsLogged = 3;

// Xlib calls it with the display locked, so it may not call Xlib itself.
int Note(Display* /*display*/, XErrorEvent* reported) {
    const XErrorEvent& error = *reported;
    if (errors.fetch_add(1) < kErrorsLogged) {
        LogWarning(
            "the X server refused request {}.{} with error {}; the next frame is drawn whole",
            error.request_code, error.minor_code, error.error_code);
    }
    return 0;
}

}  // namespace

// libX11 is reached only where SDL has loaded it, so that the host does not link it.
XErrorWatch::XErrorWatch() {
    setHandler = Loaded<SetHandler>("libX11.so.6", "XSetErrorHandler");
    if (setHandler == nullptr) return;
    previous = setHandler(Note);
    installed = true;
}

XErrorWatch::~XErrorWatch() {
    if (installed) setHandler(previous);
}

std::uint64_t XErrorWatch::Count() {
    return errors.load();
}

}  // namespace engine
