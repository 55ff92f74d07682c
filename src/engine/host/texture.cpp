/*
 * Creates GL textures and copies bitmaps into them, answering with the region to sample.
 */
#include "engine/host/texture.h"

#include <GLES2/gl2.h>

namespace engine {

unsigned NewTexture(PixelSize size, Sampling sampling, Channels channels) {
    unsigned name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const GLint filter = sampling == Sampling::Smooth ? GL_LINEAR : GL_NEAREST;
    // The default minifying filter needs mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // OpenGL ES 2 demands clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum format = channels == Channels::Rgba ? GL_RGBA : GL_RGB;
    // A null pointer reserves storage and leaves its contents undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), size.width, size.height, 0, format,
                 GL_UNSIGNED_BYTE, nullptr);
    return name;
}

Texture::Texture(PixelSize size)
    : size(size), name(NewTexture(size, Sampling::Smooth, Channels::Rgba)) {}

Texture::~Texture() {
    glDeleteTextures(1, &name);
}

Region Texture::Write(const ui::Bitmap& bitmap, int left, int top, int margin) const {
    glBindTexture(GL_TEXTURE_2D, name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, bitmap.width, bitmap.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, bitmap.pixels.data());
    const auto share = [this](int x, int y) {
        return ui::Vec2{static_cast<float>(x) / static_cast<float>(size.width),
                        static_cast<float>(y) / static_cast<float>(size.height)};
    };
    // Rows are stored from the top, so the bottom left corner has the greater y and the extent's
    // height is negative. A 10 by 6 bitmap at (20, 30) with margin 1, in a 100 by 100 texture,
    // gives origin (0.21, 0.35) and extent (0.08, -0.04).
    return {name, share(left + margin, top + bitmap.height - margin),
            share(bitmap.width - 2 * margin, 2 * margin - bitmap.height)};
}

}  // namespace engine
