#include "engine/host/atlas.h"

#include <algorithm>

namespace engine {
namespace {

constexpr PixelSize kFirstPage{Atlas::kLongestSide, 512};
// Enough for what the table shows at once. The driver keeps every page in memory, so a page is no
// larger than that.
constexpr PixelSize kFullPage{Atlas::kLongestSide, Atlas::kLongestSide};

}  // namespace

std::optional<Region> Atlas::Add(const ui::Bitmap& bitmap, int margin, WhenFull whenFull) {
    if (pages.empty()) StartPage(kFirstPage);
    std::optional<Spot> spot = Place(bitmap.width, bitmap.height);
    if (!spot && whenFull == WhenFull::AddPage) {
        StartPage(kFullPage);
        spot = Place(bitmap.width, bitmap.height);
    }
    if (!spot) return std::nullopt;
    Fill(*spot, bitmap.width, bitmap.height);
    return pages.back().Write(bitmap, spot->left, spot->top, margin);
}

void Atlas::Clear() {
    if (pages.empty()) return;
    if (pages.back().Size() != kFullPage) pages.emplace_back(kFullPage);
    while (pages.size() > 1) pages.pop_front();
    skyline = {{.width = kFullPage.width}};
}

void Atlas::StartPage(PixelSize size) {
    pages.emplace_back(size);
    skyline = {{.width = size.width}};
}

// The highest spot, and of those the leftmost, where the bitmap lies below everything placed.
std::optional<Atlas::Spot> Atlas::Place(int width, int height) const {
    const PixelSize page = pages.back().Size();
    std::optional<Spot> best;
    for (auto first = skyline.begin(); first != skyline.end(); ++first) {
        if (first->left + width > page.width) break;
        int top = 0;
        for (auto span = first; span != skyline.end() && span->left < first->left + width; ++span) {
            top = std::max(top, span->bottom);
        }
        if (top + height <= page.height && (!best || top < best->top)) {
            best = Spot{first->left, top};
        }
    }
    return best;
}

// The spans under the bitmap give way to one at its bottom, and neighbours of one depth merge.
void Atlas::Fill(Spot spot, int width, int height) {
    const int right = spot.left + width;
    std::vector<Span> filled;
    for (const Span& span : skyline) {
        const int spanRight = span.left + span.width;
        if (spanRight <= spot.left || span.left >= right) {
            filled.push_back(span);
            continue;
        }
        if (span.left < spot.left)
            filled.push_back({span.left, spot.left - span.left, span.bottom});
        if (span.left <= spot.left) filled.push_back({spot.left, width, spot.top + height});
        if (spanRight > right) filled.push_back({right, spanRight - right, span.bottom});
    }
    skyline.clear();
    for (const Span& span : filled) {
        if (!skyline.empty() && skyline.back().bottom == span.bottom) {
            skyline.back().width += span.width;
        } else {
            skyline.push_back(span);
        }
    }
}

}  // namespace engine
