#pragma once

#include <cstdint>

#include "engine/host/damage.h"
#include "engine/host/gl_window.h"
#include "engine/host/texture.h"

namespace engine {

// A picture of a surface's size kept in a texture, to draw it back once the surface has lost it,
// as a window's back buffer does whenever the window presents. It is either copied from the
// surface or drawn into directly, in place of the surface. One drawn into is kept as a window
// keeps its pixels where the driver can copy between the two (OpenGL ES 3, and textures in the
// order blue, green, red): rows from the top, so that putting it in the window is one copy of
// memory where drawing it would take a pass over every pixel. It needs a current context for as
// long as it lives.
class KeptPicture {
public:
    enum class Use { Copied, DrawnInto };

    explicit KeptPicture(Use use = Use::Copied) : use(use) {}
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;
    ~KeptPicture();

    // False when it had to be made for that size, and holds nothing yet.
    bool Fit(PixelSize size);

    // Copies that box of the viewport of the current surface to the same place in the picture.
    void Take(const Viewport& viewport, const PixelBox& box) const;

    // For one drawn into: what is drawn from now on goes into the picture, with a stencil of its
    // own, till the surface is drawn into again. False when the driver cannot draw into it, and
    // the surface is still drawn into.
    bool DrawInto() const;
    static void DrawIntoSurface();
    // Where it is drawn into: all of it, turned over where it keeps its rows from the top.
    Viewport Target() const { return {0, 0, size.width, size.height, copiesToSurface}; }

    // Copies all of it to that place of the surface, which must be drawn into, and answers true,
    // where the driver copies between them; else it is to be drawn there from Picture().
    bool CopyToSurface(int x, int y) const;

    // Whether it keeps its pixels as a window's memory does: four bytes each, of blue, green, red
    // and one unused, in rows from the top; and the driver reads them out so.
    bool KeepsWindowOrder() const { return readsInWindowOrder; }
    // For one that does: copies that box of it, in pixels from its bottom left corner, to memory
    // kept in that order, whose rows are that many pixels long, from the box's top left pixel.
    void CopyToMemory(const PixelBox& box, std::uint8_t* to, int rowPixels) const;

    PixelSize Size() const { return size; }

    // All of it, to draw from, upright. Drawn one to one, each pixel gets exactly the colour of its
    // texel.
    Region Picture() const {
        if (copiesToSurface) return {texture, {0, 1}, {1, -1}};
        return {texture, ui::kZero, ui::kOne};
    }

private:
    void Release();

    Use use;
    PixelSize size;
    unsigned texture = 0;
    unsigned framebuffer = 0;
    unsigned stencil = 0;
    bool copiesToSurface = false;
    bool readsInWindowOrder = false;
};

}  // namespace engine
