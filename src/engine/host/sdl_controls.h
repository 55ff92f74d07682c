/*
 * Keeps what the device controls need between calls: a fixed aspect ratio, a quit flag and a
 * motor.
 */
#pragma once

#include <SDL_haptic.h>

#include <memory>

#include "engine/ui/device.h"

namespace engine {

// Must end before SDL does.
class SdlControls final : public DeviceControls {
public:
    explicit SdlControls(float aspectRatio) : aspectRatio(aspectRatio) {}

    float AspectRatio() const override { return aspectRatio; }
    void KeepAwake() override;
    void Vibrate() override;
    // Stops nothing itself; HasQuit reports the request.
    void Quit() override { hasQuit = true; }

    bool HasQuit() const { return hasQuit; }

private:
    float aspectRatio;
    // Null until Vibrate has found a motor that can rumble.
    std::unique_ptr<SDL_Haptic, void (*)(SDL_Haptic*)> motor{nullptr, SDL_HapticClose};
    bool lookedForMotor = false;
    bool hasQuit = false;
};

}  // namespace engine
