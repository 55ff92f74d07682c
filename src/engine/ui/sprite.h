#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/bitmap.h"
#include "engine/ui/geometry.h"

namespace ui {

// A cheap handle to a picture that never changes, or to none. Copies are equal; two sprites made
// separately are not. Safe to share between threads. An image without a sprite is a plain
// rectangle in its colour.
class Sprite {
public:
    Sprite() = default;

    // The file is not touched until the sprite is first drawn. `size` and the nine-slice `borders`
    // are canvas units; the PNG may have any number of pixels to the unit.
    static Sprite FromFile(std::string pngPath, Vec2 size, Insets borders = {});

    // One canvas unit to the pixel.
    static Sprite FromBitmap(Bitmap bitmap, Insets borders = {});

    explicit operator bool() const { return picture != nullptr; }

    // Zero for the empty sprite.
    Vec2 Size() const;
    Insets Borders() const;

    // Empty unless the sprite comes from a file.
    const std::string& Path() const;

    // Reads the file anew on every call. Nothing when it is missing or damaged.
    std::optional<Bitmap> LoadPixels() const;

    std::size_t Hash() const { return std::hash<const void*>{}(picture.get()); }
    friend bool operator==(const Sprite&, const Sprite&) = default;

private:
    struct Picture;

    std::shared_ptr<const Picture> picture;
};

}  // namespace ui

template <>
struct std::hash<ui::Sprite> {
    std::size_t operator()(const ui::Sprite& sprite) const { return sprite.Hash(); }
};
