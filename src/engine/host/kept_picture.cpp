/*
 * Keeps a picture in a texture, with a framebuffer and a stencil around it when it is drawn into
 * rather than copied. Fit comes first: it makes the GL objects for a size and settles, from the
 * driver's version and extensions, which way the rows run and how the pixels can be handed on.
 * Take then fills a copied picture, while DrawInto turns drawing towards the other kind until
 * DrawIntoSurface turns it back.
 */
#include "engine/host/kept_picture.h"

#include <GLES3/gl3.h>

#include <charconv>
#include <string_view>

namespace engine {
namespace {

// Of GL_EXT_texture_format_BGRA8888: the order of the channels in a window.
constexpr GLenum kBgra = 0x80E1;

// "OpenGL ES N.M ..."
bool CopiesBetweenFramebuffers() {
    constexpr std::string_view kPrefix = "OpenGL ES ";
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string_view version = text != nullptr ? text : "";
    if (!version.starts_with(kPrefix)) return false;
    int major = 0;
    // Parsing stops at the first character that is no digit, so "OpenGL ES 3.2" gives 3. Without a
    // digit there, major stays 0 and the answer is false.
    std::from_chars(version.data() + kPrefix.size(), version.data() + version.size(), major);
    return major >= 3;
}

bool HasExtension(std::string_view name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::string_view extensions = text != nullptr ? text : "";
    // A name counts only as a whole word. A longer extension that merely contains it is passed
    // over, and the search goes on one character later.
    for (std::size_t at = extensions.find(name); at != std::string_view::npos;
         at = extensions.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || extensions[at - 1] == ' ') &&
            (end == extensions.size() || extensions[end] == ' ')) {
            return true;
        }
    }
    return false;
}

}  // namespace

KeptPicture::~KeptPicture() {
    Release();
}

// GL ignores the name 0 here, so this also serves before the first Fit and for a copied picture,
// which has no framebuffer or stencil.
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
    copiesToSurface = use == Use::DrawnInto && CopiesBetweenFramebuffers() &&
                      HasExtension("GL_EXT_texture_format_BGRA8888");
    readsInWindowOrder = copiesToSurface && HasExtension("GL_EXT_read_format_bgra");
    if (copiesToSurface) {
        // Gives the texture new storage in the window's channel order. This needs NewTexture to
        // have left it bound.
        glTexImage2D(GL_TEXTURE_2D, 0, kBgra, size.width, size.height, 0, kBgra, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    if (use == Use::DrawnInto) {
        glGenRenderbuffers(1, &stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, size.width, size.height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
        // Fit leaves the surface bound, so a caller has to ask for the picture with DrawInto.
        DrawIntoSurface();
    }
    return false;
}

void KeptPicture::Take(const Viewport& viewport, const PixelBox& box) const {
    glBindTexture(GL_TEXTURE_2D, texture);
    // The box counts from the viewport's corner: with the viewport at x 10, a box whose left is 5
    // reads from column 15 of the surface into column 5 of the texture.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, box.left, box.bottom, viewport.x + box.left,
                        viewport.y + box.bottom, box.right - box.left, box.top - box.bottom);
}

bool KeptPicture::DrawInto() const {
    if (framebuffer == 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The status is that of the bound framebuffer, so binding comes first and has to be undone on
    // failure.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    DrawIntoSurface();
    return false;
}

void KeptPicture::DrawIntoSurface() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Its rows run from the top, and the copy turns them over.
bool KeptPicture::CopyToSurface(int x, int y) const {
    if (!copiesToSurface) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, size.height, size.width, 0, x, y, x + size.width, y + size.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    DrawIntoSurface();
    return true;
}

// The rows that the picture keeps from the top are the framebuffer's from the bottom.
void KeptPicture::CopyToMemory(const PixelBox& box, std::uint8_t* to, int rowPixels) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ROW_LENGTH, rowPixels);
    // In a picture 100 high, a box from bottom 20 to top 30 starts at framebuffer row 70 and takes
    // 10 rows.
    glReadPixels(box.left, size.height - box.top, box.right - box.left, box.top - box.bottom, kBgra,
                 GL_UNSIGNED_BYTE, to);
    // The row length is state of the context, and would skew later reads if it stayed.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    DrawIntoSurface();
}

}  // namespace engine
