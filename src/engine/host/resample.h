#pragma once

#include "engine/ui/bitmap.h"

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

}  // namespace engine
