#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/host/texture.h"

namespace engine {

// Packs bitmaps into textures, its pages, so that one draw call can show many of them. Each bitmap
// goes as high up the latest page as it fits, and then as far left, so that bitmaps of any mix of
// heights fill a page closely. The very first page is a small one, because making a full page would
// hold up the app's first frame.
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
    // A stretch of the latest page, filled from the top down to `bottom`.
    struct Span {
        int left = 0;
        int width = 0;
        int bottom = 0;
    };

    struct Spot {
        int left = 0;
        int top = 0;
    };

    void StartPage(PixelSize size);
    std::optional<Spot> Place(int width, int height) const;
    void Fill(Spot spot, int width, int height);

    std::deque<Texture> pages;
    std::vector<Span> skyline;  // Of the latest page, from left to right.
};

}  // namespace engine
