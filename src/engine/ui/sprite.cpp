/*
 * Keeps a picture's size, borders and source behind a shared pointer, so copying a sprite copies
 * no pixels. A bitmap's pixels stay in memory, while those of a file are read on request.
 */
#include "engine/ui/sprite.h"

#include <utility>

namespace ui {

struct Sprite::Picture {
    Vec2 size;
    Insets borders;
    std::string path;
    std::optional<Bitmap> pixels;
};

Sprite Sprite::FromFile(std::string pngPath, Vec2 size, Insets borders) {
    Sprite sprite;
    sprite.picture = std::make_shared<Picture>(Picture{size, borders, std::move(pngPath), {}});
    return sprite;
}

Sprite Sprite::FromBitmap(Bitmap bitmap, Insets borders) {
    // A bitmap without pixels gives the empty sprite, which tests false.
    if (bitmap.pixels.empty()) return {};
    const Vec2 size{static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    Sprite sprite;
    sprite.picture = std::make_shared<Picture>(Picture{size, borders, {}, std::move(bitmap)});
    return sprite;
}

Vec2 Sprite::Size() const {
    return picture ? picture->size : kZero;
}

Insets Sprite::Borders() const {
    return picture ? picture->borders : Insets{};
}

const std::string& Sprite::Path() const {
    // Path answers by reference, so the empty sprite needs a string that outlives the call.
    static const std::string kNoPath;
    return picture ? picture->path : kNoPath;
}

std::optional<Bitmap> Sprite::LoadPixels() const {
    if (!picture) return {};
    return picture->pixels ? picture->pixels : ReadPngFile(picture->path);
}

}  // namespace ui
