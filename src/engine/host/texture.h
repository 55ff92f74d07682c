#pragma once

#include <cstdint>

#include "engine/host/host.h"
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

// How a texture's texels are read: blended with their neighbours, or each as it is however its
// coordinates round.
enum class Sampling : std::uint8_t { Smooth, Exact };
enum class Channels : std::uint8_t { Rgba, Rgb };

// A new texture of that size, bound and holding nothing yet. Its owner deletes it.
unsigned NewTexture(PixelSize size, Sampling sampling, Channels channels);

// A smoothly sampled RGBA texture. It needs a current context for as long as it lives.
class Texture {
public:
    explicit Texture(PixelSize size);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    PixelSize Size() const { return size; }

    // The region leaves out `margin` pixels on every side of the bitmap.
    Region Write(const ui::Bitmap& bitmap, int left, int top, int margin) const;

private:
    PixelSize size;
    unsigned name = 0;
};

}  // namespace engine
