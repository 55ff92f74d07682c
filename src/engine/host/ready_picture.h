#pragma once

#include <span>
#include <vector>

#include "engine/ui/bitmap.h"
#include "engine/ui/sprite.h"

namespace engine {

// A picture read from its file and premultiplied ahead of its first drawing, so that a start can do
// it while the window opens.
struct ReadyPicture {
    ui::Sprite sprite;
    ui::Bitmap pixels;
};

// Safe on any thread. A picture that cannot be read is left out, to fail when it is drawn.
std::vector<ReadyPicture> PreparePictures(std::span<const ui::Sprite> sprites);

}  // namespace engine
