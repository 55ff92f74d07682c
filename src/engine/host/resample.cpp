#include "engine/host/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr std::size_t kChannels = ui::Bitmap::kChannels;
constexpr std::size_t kAlpha = 3;
constexpr int kOpaque = 255;

// The old pixels under one new pixel, and the share that each has in it.
struct Footprint {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Footprint> Footprints(int from, int to) {
    const double ratio = static_cast<double>(from) / to;
    std::vector<Footprint> footprints;
    for (int i = 0; i < to; ++i) {
        const double begin = i * ratio;
        const double end = std::min<double>(begin + ratio, from);
        Footprint& footprint = footprints.emplace_back(Footprint{static_cast<int>(begin), {}});
        for (int old = footprint.first; old < end; ++old) {
            const double covered = std::min<double>(old + 1, end) - std::max<double>(old, begin);
            footprint.weights.push_back(static_cast<float>(covered / ratio));
        }
    }
    return footprints;
}

void BlendRows(const ui::Bitmap& bitmap, const Footprint& rows, std::vector<float>& blend) {
    std::ranges::fill(blend, 0.0F);
    int y = rows.first;
    for (const float weight : rows.weights) {
        const std::uint8_t* row = bitmap.At(0, y++);
        for (std::size_t i = 0; i < blend.size(); ++i) blend[i] += weight * row[i];
    }
}

void BlendColumns(const std::vector<float>& row, const Footprint& columns, std::uint8_t* pixel) {
    std::array<float, kChannels> sum{0.5F, 0.5F, 0.5F, 0.5F};  // Rounds to the nearest value.
    const float* old = &row[static_cast<std::size_t>(columns.first) * kChannels];
    for (const float weight : columns.weights) {
        for (std::size_t c = 0; c < kChannels; ++c) sum[c] += weight * old[c];
        old += kChannels;
    }
    for (std::size_t c = 0; c < kChannels; ++c) pixel[c] = static_cast<std::uint8_t>(sum[c]);
}

// Columns [left, right) and rows [top, bottom), counted from the top.
struct Rectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Area() const { return (right - left) * (bottom - top); }
};

// A bitmap is looked at in squares of this many pixels a side, which takes one pass over its
// pixels and gives up less than a square on each side of its opaque core.
constexpr int kSquare = 4;

// Whether each square of a bitmap is opaque all over, row by row from the top. The squares at its
// right and bottom edges may be smaller.
struct OpaqueSquares {
    explicit OpaqueSquares(const ui::Bitmap& bitmap)
        : columns((bitmap.width + kSquare - 1) / kSquare),
          rows((bitmap.height + kSquare - 1) / kSquare),
          opaque(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 1) {
        for (int y = 0; y < bitmap.height; ++y) {
            const auto row = opaque.begin() + static_cast<std::ptrdiff_t>(y / kSquare) * columns;
            for (int x = 0; x < bitmap.width; x += kSquare) {
                const std::uint8_t* pixel = bitmap.At(x, y) + kAlpha;
                const std::uint8_t* end = pixel + std::min(kSquare, bitmap.width - x) * kChannels;
                for (; pixel < end; pixel += kChannels) row[x / kSquare] &= *pixel == kOpaque;
            }
        }
    }

    bool At(int x, int y) const {
        return opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(x)];
    }

    int columns;
    int rows;
    std::vector<std::uint8_t> opaque;
};

// The largest rectangle of opaque squares, found row by row from the heights of the opaque
// columns that end in each.
Rectangle LargestOpaqueRectangle(const OpaqueSquares& squares) {
    Rectangle best;
    std::vector<int> heights(static_cast<std::size_t>(squares.columns) + 1, 0);
    std::vector<int> rising;  // Columns whose heights grow, left to right.
    for (int y = 0; y < squares.rows; ++y) {
        for (int x = 0; x < squares.columns; ++x) {
            int& height = heights[static_cast<std::size_t>(x)];
            height = squares.At(x, y) ? height + 1 : 0;
        }
        rising.clear();
        for (int x = 0; x <= squares.columns; ++x) {
            const int height = heights[static_cast<std::size_t>(x)];
            while (!rising.empty() && heights[static_cast<std::size_t>(rising.back())] >= height) {
                const int tallest = heights[static_cast<std::size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const Rectangle found{left, y + 1 - tallest, x, y + 1};
                if (found.Area() > best.Area()) best = found;
            }
            rising.push_back(x);
        }
    }
    return best;
}

}  // namespace

ui::Box MeasureOpaqueCore(const ui::Bitmap& bitmap) {
    const Rectangle squares = LargestOpaqueRectangle(OpaqueSquares(bitmap));
    Rectangle core{squares.left * kSquare, squares.top * kSquare,
                   std::min(squares.right * kSquare, bitmap.width),
                   std::min(squares.bottom * kSquare, bitmap.height)};
    // Smooth sampling blends each point with the pixels around it, so a side that is not an edge
    // of the bitmap gives up a pixel.
    if (core.left > 0) ++core.left;
    if (core.top > 0) ++core.top;
    if (core.right < bitmap.width) --core.right;
    if (core.bottom < bitmap.height) --core.bottom;
    if (core.right <= core.left || core.bottom <= core.top) return {};
    const auto share = [](int pixels, int of) {
        return static_cast<float>(pixels) / static_cast<float>(of);
    };
    return {{share(core.left, bitmap.width), share(bitmap.height - core.bottom, bitmap.height)},
            {share(core.right, bitmap.width), share(bitmap.height - core.top, bitmap.height)}};
}

void Premultiply(ui::Bitmap& bitmap) {
    for (std::size_t i = 0; i < bitmap.pixels.size(); i += kChannels) {
        std::uint8_t* pixel = &bitmap.pixels[i];
        const int alpha = pixel[kAlpha];
        if (alpha == kOpaque) continue;
        for (std::size_t c = 0; c < kAlpha; ++c) {
            pixel[c] = static_cast<std::uint8_t>((pixel[c] * alpha + kOpaque / 2) / kOpaque);
        }
    }
}

ui::Bitmap Shrink(ui::Bitmap bitmap, int width, int height) {
    width = std::clamp(width, 1, bitmap.width);
    height = std::clamp(height, 1, bitmap.height);
    if (width == bitmap.width && height == bitmap.height) return bitmap;

    ui::Bitmap small = ui::Bitmap::Blank(width, height);
    const std::vector<Footprint> columns = Footprints(bitmap.width, width);
    std::vector<float> row(static_cast<std::size_t>(bitmap.width) * kChannels);
    std::uint8_t* pixel = small.pixels.data();
    for (const Footprint& rows : Footprints(bitmap.height, height)) {
        BlendRows(bitmap, rows, row);
        for (const Footprint& column : columns) {
            BlendColumns(row, column, pixel);
            pixel += kChannels;
        }
    }
    return small;
}

ui::Bitmap WithMargin(const ui::Bitmap& bitmap, int width, Margin margin) {
    ui::Bitmap framed = ui::Bitmap::Blank(bitmap.width + 2 * width, bitmap.height + 2 * width);
    const int repeats = margin == Margin::RepeatsEdge ? width : 0;
    for (int y = -repeats; y < bitmap.height + repeats; ++y) {
        const int row = std::clamp(y, 0, bitmap.height - 1);
        std::copy(bitmap.At(0, row), bitmap.At(bitmap.width, row), framed.At(width, y + width));
        for (int x = 0; x < repeats; ++x) {
            std::memcpy(framed.At(x, y + width), bitmap.At(0, row), kChannels);
            std::memcpy(framed.At(framed.width - 1 - x, y + width),
                        bitmap.At(bitmap.width - 1, row), kChannels);
        }
    }
    return framed;
}

float MeasureReach(const ui::Bitmap& bitmap) {
    // Sampling spreads a pixel by one more on each side; half a pixel more makes up for rounding.
    constexpr float kSpread = 1.5F;
    const ui::Vec2 half{static_cast<float>(bitmap.width) / 2,
                        static_cast<float>(bitmap.height) / 2};
    const auto reachSquared = [&](int x, int y) {
        const float u = (std::abs(static_cast<float>(x) + 0.5F - half.x) + kSpread) / half.x;
        const float v = (std::abs(static_cast<float>(y) + 0.5F - half.y) + kSpread) / half.y;
        return u * u + v * v;
    };
    float most = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        const auto shows = [&](int x) { return bitmap.At(x, y)[kAlpha] > 0; };
        int first = 0;
        while (first < bitmap.width && !shows(first)) ++first;
        if (first == bitmap.width) continue;
        int last = bitmap.width - 1;
        while (!shows(last)) --last;
        most = std::max({most, reachSquared(first, y), reachSquared(last, y)});
    }
    return std::sqrt(most);
}

AlphaRange MeasureAlpha(const ui::Bitmap& bitmap) {
    AlphaRange range{kOpaque, 0};
    for (std::size_t i = kAlpha; i < bitmap.pixels.size(); i += kChannels) {
        range.least = std::min<int>(range.least, bitmap.pixels[i]);
        range.most = std::max<int>(range.most, bitmap.pixels[i]);
    }
    return range;
}

}  // namespace engine
