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
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A texel is read as it is, however its coordinates round.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Without alpha, since a surface may have none to copy. It reads as opaque, which every pixel
    // of a frame is.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, size.width, size.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 nullptr);
    return false;
}

void KeptPicture::Take(const Viewport& viewport, const PixelBox& box) const {
    glBindTexture(GL_TEXTURE_2D, texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, box.left, box.bottom, viewport.x + box.left,
                        viewport.y + box.bottom, box.right - box.left, box.top - box.bottom);
}

}  // namespace engine
