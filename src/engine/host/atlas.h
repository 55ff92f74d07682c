#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/host/texture.h"

namespace engine {

// Packs bitmaps into textures, its pages, so that one draw call can show many of them. The very
// first page is a small one, because making a full page would hold up the app's first frame.
class Atlas {
public:
    static constexpr int kLongestSide = 1024;

    enum class WhenFull { Refuse, AddPage };

    // The region leaves out `margin` pixels on every side, which keep its neighbours from bleeding
    // into it. It is valid until Clear.
    std::optional<Region> Add(const ui::Bitmap& bitmap, int margin, WhenFull whenFull);

    // An atlas that has been used starts again with one empty, full-sized page.
    void Clear();

private:
    // A row of bitmaps of about one height.
    struct Shelf {
        const Texture* page = nullptr;
        int top = 0;
        int height = 0;
        int used = 0;
    };

    Shelf* ShelfFor(int width, int height, WhenFull whenFull);

    std::deque<Texture> pages;
    std::vector<Shelf> shelves;
    int freeTop = 0;  // Of the latest page.
};

}  // namespace engine
