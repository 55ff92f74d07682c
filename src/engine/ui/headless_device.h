#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/bitmap.h"
#include "engine/ui/device.h"

namespace engine {

class Runtime;

// A device without screen or sound that remembers what it was asked, for tests and simulations. It
// must outlive the runtime that it is provided to.
class HeadlessDevice final : public Speaker, public DeviceControls, public ScreenCapture {
public:
    void ProvideTo(Runtime& runtime);
    void PressBackKey() const { onBackKey.Raise(); }

    void Assign(int /*slot*/, std::string /*wavPath*/) override {}
    void Play(int slot) override { played.push_back(slot); }
    void Stop(int slot) override { stopped.push_back(slot); }

    float AspectRatio() const override { return aspectRatio; }
    void KeepAwake() override { keptAwake = true; }
    void Vibrate() override { ++vibrations; }
    void Quit() override { hasQuit = true; }

    Task<Bytes> CapturePng() override;

    float aspectRatio = 9.0F / 16;
    // What a capture shows; one black pixel while this is empty.
    std::function<ui::Bitmap()> screen;

    std::vector<int> played;
    std::vector<int> stopped;
    int vibrations = 0;
    bool keptAwake = false;
    bool hasQuit = false;
};

}  // namespace engine
