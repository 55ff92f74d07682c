#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/bitmap.h"
#include "engine/ui/geometry.h"

namespace engine {

// Where a bitmap lies in a texture.
struct Region {
    unsigned texture = 0;
    ui::Vec2 origin;  // The texture coordinates of its bottom left corner,
    ui::Vec2 extent;  // and from there to its top right.

    ui::Vec2 At(ui::Vec2 share) const { return origin + extent * share; }
};

// Packs bitmaps into a few large textures, so that one draw call can show many of them. It needs a
// current context for as long as it lives.
class Atlas {
public:
    Atlas() = default;
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    ~Atlas() { Clear(); }

    // The region leaves out `margin` pixels on every side, which keep its neighbours from bleeding
    // into it. It is valid until Clear.
    Region Add(const ui::Bitmap& bitmap, int margin);

    // In a texture of its own, for a bitmap that would take up much of a page.
    Region AddAlone(const ui::Bitmap& bitmap);
    static bool IsLarge(int width, int height);

    std::size_t Bytes() const { return bytes; }
    void Clear();

private:
    // A row of bitmaps of about one height.
    struct Shelf {
        unsigned texture = 0;
        int top = 0;
        int height = 0;
        int used = 0;
    };

    Shelf& ShelfFor(int width, int height);
    unsigned NewTexture(int width, int height, const void* pixels);

    std::vector<unsigned> textures;
    std::vector<Shelf> shelves;
    std::size_t bytes = 0;
};

}  // namespace engine
