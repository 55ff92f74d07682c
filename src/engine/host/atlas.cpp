#include "engine/host/atlas.h"

#include <utility>

namespace engine {
namespace {

constexpr PixelSize kFirstPage{Atlas::kLongestSide, 512};
// Enough for what the table shows at once. The driver keeps every page in memory, so a page is no
// larger than that, and narrow, because every shelf of pictures of one height runs across it.
constexpr PixelSize kFullPage{1024, 2048};
constexpr int kShelfStep = 8;

}  // namespace

std::optional<Region> Atlas::Add(const ui::Bitmap& bitmap, int margin, WhenFull whenFull) {
    Shelf* shelf = ShelfFor(bitmap.width, bitmap.height, whenFull);
    if (shelf == nullptr) return std::nullopt;
    const int left = std::exchange(shelf->used, shelf->used + bitmap.width);
    return shelf->page->Write(bitmap, left, shelf->top, margin);
}

void Atlas::Clear() {
    if (!pages.empty() && pages.back().Size() != kFullPage) pages.emplace_back(kFullPage);
    while (pages.size() > 1) pages.pop_front();
    shelves.clear();
    freeTop = 0;
}

Atlas::Shelf* Atlas::ShelfFor(int width, int height, WhenFull whenFull) {
    const int tallest = height + height / 2 + kShelfStep;
    for (Shelf& shelf : shelves) {
        const bool suits = shelf.height >= height && shelf.height <= tallest;
        if (suits && shelf.used + width <= shelf.page->Size().width) return &shelf;
    }

    height = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    if (pages.empty()) pages.emplace_back(kFirstPage);
    if (freeTop + height > pages.back().Size().height) {
        if (whenFull == WhenFull::Refuse) return nullptr;
        pages.emplace_back(kFullPage);
        freeTop = 0;
    }
    const int top = std::exchange(freeTop, freeTop + height);
    return &shelves.emplace_back(Shelf{&pages.back(), top, height});
}

}  // namespace engine
