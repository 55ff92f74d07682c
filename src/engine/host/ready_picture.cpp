/*
 * Loads each sprite's pixels, premultiplies them and pairs them with a copy of the sprite, in the
 * form that TextureCache::Preload takes over.
 */
#include "engine/host/ready_picture.h"

#include <optional>
#include <utility>

#include "engine/host/resample.h"

namespace engine {

std::vector<ReadyPicture> PreparePictures(std::span<const ui::Sprite> sprites) {
    std::vector<ReadyPicture> ready;
    for (const ui::Sprite& sprite : sprites) {
        std::optional<ui::Bitmap> pixels = sprite.LoadPixels();
        if (!pixels) continue;
        Premultiply(*pixels);
        ready.push_back({sprite, std::move(*pixels)});
    }
    return ready;
}

}  // namespace engine
