#pragma once

#include "engine/ui/bitmap.h"
#include "engine/ui/geometry.h"

namespace engine {

// Multiplies the colours by their alpha, so that filtering leaves no dark fringe.
void Premultiply(ui::Bitmap& bitmap);

// Every new pixel is the mean of the area that it covers. Neither side ever grows.
ui::Bitmap Shrink(ui::Bitmap bitmap, int width, int height);

enum class Margin { Transparent, RepeatsEdge };

// The bitmap with `width` more pixels on every side.
ui::Bitmap WithMargin(const ui::Bitmap& bitmap, int width, Margin margin);

struct AlphaRange {
    int least = 0;
    int most = 0;
};

AlphaRange MeasureAlpha(const ui::Bitmap& bitmap);

// The largest upright rectangle within which smooth sampling reads only opaque pixels, in shares of
// the bitmap with (0, 0) at its bottom left, as a texture is read. Sampling past an edge of the
// bitmap reads that edge. An empty box when there is none.
ui::Box MeasureOpaqueCore(const ui::Bitmap& bitmap);

// How far from its centre the bitmap shows anything once it is smoothly sampled, in halves of its
// width and height: nothing shows outside the ellipse through (±reach, 0) and (0, ±reach). Less
// than the square root of two for a picture with clear corners, such as a disc.
float MeasureReach(const ui::Bitmap& bitmap);

}  // namespace engine
