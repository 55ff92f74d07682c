#pragma once

#include <optional>

#include "app/options.h"
#include "engine/host/host.h"

namespace baloot {

// Width over height of the game's canvas in a window of that size. The screens are laid out for
// portrait shapes from 9:21, a tall phone's, to 3:5: a window of such a shape lends the canvas its
// own, and any other shows the nearest of them between bars, as every window does after a resize.
float CanvasAspectRatio(std::optional<WindowSize> window);

// The window that the options ask for.
engine::WindowOptions WindowFor(const Options& options);

}  // namespace baloot
