#include "engine/host/kept_picture.h"

#include <GLES2/gl2.h>

namespace engine {

KeptPicture::~KeptPicture() {
    glDeleteTextures(1, &texture);
}

bool KeptPicture::Fit(PixelSize wanted) {
    if (texture != 0 && wanted == size) return true;
    glDeleteTextures(1, &texture);
    size = wanted;
    // Without alpha, since a surface may have none to copy. It reads as opaque, which every pixel
    // of a frame is.
    texture = NewTexture(size, Sampling::Exact, Channels::Rgb);
    return false;
}

void KeptPicture::Take(const Viewport& viewport, const PixelBox& box) const {
    glBindTexture(GL_TEXTURE_2D, texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, box.left, box.bottom, viewport.x + box.left,
                        viewport.y + box.bottom, box.right - box.left, box.top - box.bottom);
}

}  // namespace engine
