#include "engine/host/kept_picture.h"

#include <GLES2/gl2.h>

namespace engine {

KeptPicture::~KeptPicture() {
    Release();
}

void KeptPicture::Release() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &stencil);
    glDeleteTextures(1, &texture);
    framebuffer = stencil = texture = 0;
}

bool KeptPicture::Fit(PixelSize wanted) {
    if (texture != 0 && wanted == size) return true;
    Release();
    size = wanted;
    // One that is copied has no alpha, since a surface may have none to copy. It reads as opaque,
    // which every pixel of a frame is.
    texture =
        NewTexture(size, Sampling::Exact, use == Use::Copied ? Channels::Rgb : Channels::Rgba);
    if (use == Use::DrawnInto) {
        glGenRenderbuffers(1, &stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, size.width, size.height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
        DrawIntoSurface();
    }
    return false;
}

void KeptPicture::Take(const Viewport& viewport, const PixelBox& box) const {
    glBindTexture(GL_TEXTURE_2D, texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, box.left, box.bottom, viewport.x + box.left,
                        viewport.y + box.bottom, box.right - box.left, box.top - box.bottom);
}

bool KeptPicture::DrawInto() const {
    if (framebuffer == 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    DrawIntoSurface();
    return false;
}

void KeptPicture::DrawIntoSurface() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
