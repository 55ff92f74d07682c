#pragma once

#include "engine/host/damage.h"
#include "engine/host/gl_window.h"
#include "engine/host/texture.h"

namespace engine {

// A picture of a surface's size kept in a texture, to draw it back once the surface has lost it,
// as a window's back buffer does whenever the window presents. It is either copied from the
// surface or drawn into directly, in place of the surface. It needs a current context for as long
// as it lives.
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

    PixelSize Size() const { return size; }

    // All of it, to draw from. Drawn one to one, each pixel gets exactly the colour of its texel.
    Region Picture() const { return {texture, ui::kZero, ui::kOne}; }

private:
    void Release();

    Use use;
    PixelSize size;
    unsigned texture = 0;
    unsigned framebuffer = 0;
    unsigned stencil = 0;
};

}  // namespace engine
