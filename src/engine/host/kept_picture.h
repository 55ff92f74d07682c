#pragma once

#include "engine/host/damage.h"
#include "engine/host/gl_window.h"
#include "engine/host/texture.h"

namespace engine {

// A copy of what a surface shows, to draw it back once the surface has lost it, as a window's back
// buffer does whenever the window presents. It needs a current context for as long as it lives.
class KeptPicture {
public:
    KeptPicture() = default;
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;
    ~KeptPicture();

    // False when it had to be made for that size, and holds nothing yet.
    bool Fit(PixelSize size);

    // Copies that box of the viewport of the current surface to the same place in the picture.
    void Take(const Viewport& viewport, const PixelBox& box) const;

    PixelSize Size() const { return size; }

    // All of it, to draw from. Drawn one to one, each pixel gets exactly the colour of its texel.
    Region Picture() const { return {texture, ui::kZero, ui::kOne}; }

private:
    PixelSize size;
    unsigned texture = 0;
};

}  // namespace engine
