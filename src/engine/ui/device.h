#pragma once

#include <string>

#include "engine/runtime/event.h"
#include "engine/runtime/file_store.h"
#include "engine/runtime/task.h"

// What an app asks of the device it runs on. Each is reached with Use<T>(); a Host or a
// HeadlessDevice provides all three.

namespace engine {

// One source for each sound slot. Slots sound together; playing a slot again restarts it. A slot
// without a readable file is silent.
class Speaker {
public:
    virtual ~Speaker() = default;

    // The file is read when the slot first plays.
    virtual void Assign(int slot, std::string wavPath) = 0;
    virtual void Play(int slot) = 0;
    virtual void Stop(int slot) = 0;
};

class DeviceControls {
public:
    virtual ~DeviceControls() = default;

    // Raised between frames, once for each press.
    Event<> onBackKey;

    // Width over height of the screen. It does not change while the app runs.
    virtual float AspectRatio() const = 0;
    virtual void KeepAwake() = 0;
    virtual void Vibrate() = 0;

    // The frame in progress is the last.
    virtual void Quit() = 0;
};

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;

    // The canvas as it stands when the task starts, as an 8-bit RGB PNG of the screen's size.
    // Frames go on while it is being encoded. Empty when it could not be made.
    virtual Task<Bytes> CapturePng() = 0;
};

}  // namespace engine
