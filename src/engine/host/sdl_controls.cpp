/*
 * Passes requests for wakefulness and vibration on to SDL, looking for a motor only when the first
 * vibration is asked for.
 */
#include "engine/host/sdl_controls.h"

#include <SDL.h>

#include <utility>

namespace engine {
namespace {

constexpr float kVibrationStrength = 0.6F;
constexpr Uint32 kVibrationMilliseconds = 300;

}  // namespace

void SdlControls::KeepAwake() {
    SDL_DisableScreenSaver();
}

void SdlControls::Vibrate() {
    // The flag is set before the outcome is known, so a failed search is not repeated.
    if (!std::exchange(lookedForMotor, true) && SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        if (SDL_NumHaptics() > 0) motor.reset(SDL_HapticOpen(0));
        if (motor && SDL_HapticRumbleInit(motor.get()) != 0) motor.reset();
    }
    if (motor) SDL_HapticRumblePlay(motor.get(), kVibrationStrength, kVibrationMilliseconds);
}

}  // namespace engine
