#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/host/ready_picture.h"
#include "engine/runtime/event.h"
#include "engine/ui/sprite.h"

namespace engine {

class Runtime;

// There are no usable graphics. The message is one line for the user.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(PixelSize, PixelSize) = default;
};

struct WindowOptions {
    std::string title;
    // Without it: 9:16, as large as fits the display.
    std::optional<PixelSize> size;
    // Width over height of the app's canvas, for as long as it runs. A window of another shape, at
    // the start as after a resize, shows the canvas between bars.
    float aspectRatio = 9.0F / 16;
    // For tests: see StillFrame.
    std::string stillFrameFile;
};

// The window, the input and the sound of a real device. One to a process, on its main thread.
//
//     Host host({.title = "Game"});
//     Runtime runtime(clock, files, seed);
//     host.ProvideTo(runtime);
//     ... build the scene ...
//     host.Run(runtime);
class Host {
public:
    // Throws HostError.
    explicit Host(const WindowOptions& options);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    // Provides Speaker, DeviceControls and ScreenCapture. The host must outlive the runtime.
    void ProvideTo(Runtime& runtime);

    void SetIcon(ui::Bitmap icon);

    // Pictures that the first frame draws from memory instead of their files. What it does not draw
    // is dropped.
    void Preload(std::vector<ReadyPicture> ready);

    // Runs at most 60 frames a second and shows the runtime's ui::Canvas whenever it changes. While
    // nothing moves and the runtime has no work due, it sleeps until input, a Wake or that work.
    // Returns when the app quits, the window is closed or the process is told to end.
    void Run(Runtime& runtime);

    // Has a sleeping Run begin a frame soon, for news that another thread has for the device, such
    // as a message from the network. Safe on any thread, while the host lives.
    void Wake();

    // Raised on the main thread as soon as a frame has been handed to the window.
    Event<> onPresented;

private:
    class Loop;

    std::unique_ptr<Loop> loop;
};

}  // namespace engine
