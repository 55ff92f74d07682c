#pragma once

#include <string>

#include "engine/host/host.h"

namespace launch {

struct Pixel {
    int x = 0;
    int y = 0;
};

// Where the game's buttons are, in a window of that size that the game fills.
struct ScreenPoints {
    explicit ScreenPoints(engine::PixelSize window);

    // On the first run's screens.
    Pixel english;
    Pixel guestLogin;
    // On the home screen.
    Pixel settings;
    Pixel leaderboard;
    Pixel training;
};

}  // namespace launch
