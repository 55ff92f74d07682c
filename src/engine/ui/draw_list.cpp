/*
 * Works out how a picture's rectangle is divided and which part of the sprite lands where. A
 * sliced sprite with borders is cut into three by three patches, so that its middle stretches
 * apart from its borders; others make one patch that ends at the fill. CutIntoPatches goes from
 * item to patches, and AreaShowing finds where a part of the sprite lands by interpolating between
 * the same cuts, so a change to the cuts must reach both.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ui {
namespace {

// Where one axis is cut, in the item's plane and in the sprite.
struct Cuts {
    std::array<float, 4> area;
    std::array<float, 4> source;
};

// A length of 100 over a sprite length of 40 with borders of 10 is cut at -50, -40, 40 and 50, and
// in the sprite at 0, 0.25, 0.75 and 1. The squeeze shrinks the borders' area but not their share
// of the sprite.
Cuts CutAxis(float length, float spriteLength, float first, float last, float squeeze) {
    const float half = length / 2;
    return {{-half, -half + first * squeeze, half - last * squeeze, half},
            {0, first / spriteLength, 1 - last / spriteLength, 1}};
}

// Borders that do not fit shrink alike on both axes, so that round corners stay round.
float BorderSqueeze(Vec2 size, Vec2 borders) {
    // Borders totalling 40 by 40 in a size of 30 by 100 give 0.75 for both axes.
    float squeeze = 1;
    if (borders.x > size.x) squeeze = size.x / borders.x;
    if (borders.y > size.y) squeeze = std::min(squeeze, size.y / borders.y);
    return squeeze;
}

// Where the cuts put a share of the sprite; nothing when they do not follow each other.
std::optional<float> Place(const Cuts& cuts, float share) {
    // Borders of 30 and 20 on a sprite 40 long cut it at 0.75 and then 0.5, which is out of order.
    if (!std::ranges::is_sorted(cuts.source) || !std::ranges::is_sorted(cuts.area)) {
        return std::nullopt;
    }
    std::size_t piece = 0;
    while (piece + 2 < cuts.source.size() && share > cuts.source[piece + 1]) ++piece;
    const float span = cuts.source[piece + 1] - cuts.source[piece];
    // A missing border leaves an empty piece, whose span must not be divided by.
    const float along = span > 0 ? (share - cuts.source[piece]) / span : 0;
    return cuts.area[piece] + along * (cuts.area[piece + 1] - cuts.area[piece]);
}

}  // namespace

Box AreaShowing(const DrawItem& item, const Box& source) {
    if (item.size.x <= 0 || item.size.y <= 0 || item.fill <= 0) return {};
    const Insets borders = item.sprite.Borders();
    Box wanted = source;
    Cuts x;
    Cuts y;
    if (!item.sliced || borders == Insets{}) {
        // One patch, cut off at the fill.
        wanted.max.x = std::min(wanted.max.x, item.fill);
        const Vec2 half = item.size / 2;
        // The outer pieces are empty and the middle one spans the sprite: at width 100, share 0.25
        // lands at -25.
        x = {{-half.x, -half.x, half.x, half.x}, {0, 0, 1, 1}};
        y = {{-half.y, -half.y, half.y, half.y}, {0, 0, 1, 1}};
    } else {
        const Vec2 whole = item.sprite.Size();
        const float squeeze = BorderSqueeze(item.size, borders.Total());
        x = CutAxis(item.size.x, whole.x, borders.left, borders.right, squeeze);
        y = CutAxis(item.size.y, whole.y, borders.bottom, borders.top, squeeze);
    }
    wanted = {{std::max(wanted.min.x, 0.0F), std::max(wanted.min.y, 0.0F)},
              {std::min(wanted.max.x, 1.0F), std::min(wanted.max.y, 1.0F)}};
    if (wanted.max.x <= wanted.min.x || wanted.max.y <= wanted.min.y) return {};
    const std::optional<float> left = Place(x, wanted.min.x);
    const std::optional<float> right = Place(x, wanted.max.x);
    const std::optional<float> bottom = Place(y, wanted.min.y);
    const std::optional<float> top = Place(y, wanted.max.y);
    if (!left || !right || !bottom || !top) return {};
    return {{*left, *bottom}, {*right, *top}};
}

void CutIntoPatches(const DrawItem& item, std::vector<Patch>& patches) {
    patches.clear();
    if (item.size.x <= 0 || item.size.y <= 0 || item.fill <= 0) return;

    const Insets borders = item.sprite.Borders();
    if (!item.sliced || borders == Insets{}) {
        Box area = Box::Centred(item.size);
        // Area and source are cut alike, so the picture is not squashed: width 200 at fill 0.25
        // shows -100 to -50.
        area.max.x = area.min.x + item.size.x * item.fill;
        patches.push_back({area, {kZero, {item.fill, 1}}});
        return;
    }

    const Vec2 whole = item.sprite.Size();
    const float squeeze = BorderSqueeze(item.size, borders.Total());
    const Cuts x = CutAxis(item.size.x, whole.x, borders.left, borders.right, squeeze);
    const Cuts y = CutAxis(item.size.y, whole.y, borders.bottom, borders.top, squeeze);
    for (std::size_t row = 0; row + 1 < y.area.size(); ++row) {
        for (std::size_t column = 0; column + 1 < x.area.size(); ++column) {
            const Box area{{x.area[column], y.area[row]}, {x.area[column + 1], y.area[row + 1]}};
            const Box source{{x.source[column], y.source[row]},
                             {x.source[column + 1], y.source[row + 1]}};
            // Drops pieces without area, such as the middle when squeezed borders meet.
            if (area.Size().x > 0 && area.Size().y > 0) patches.push_back({area, source});
        }
    }
}

}  // namespace ui
