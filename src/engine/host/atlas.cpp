#include "engine/host/atlas.h"

#include <GLES2/gl2.h>

namespace engine {
namespace {

constexpr int kPageSide = 2048;
constexpr int kShelfStep = 8;

float ShareOfPage(int pixels) {
    return static_cast<float>(pixels) / kPageSide;
}

}  // namespace

Region Atlas::Add(const ui::Bitmap& bitmap, int margin) {
    Shelf& shelf = ShelfFor(bitmap.width, bitmap.height);
    const int left = shelf.used;
    shelf.used += bitmap.width;
    glBindTexture(GL_TEXTURE_2D, shelf.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, left, shelf.top, bitmap.width, bitmap.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return {shelf.texture,
            {ShareOfPage(left + margin), ShareOfPage(shelf.top + bitmap.height - margin)},
            {ShareOfPage(bitmap.width - 2 * margin), -ShareOfPage(bitmap.height - 2 * margin)}};
}

Region Atlas::AddAlone(const ui::Bitmap& bitmap) {
    return {NewTexture(bitmap.width, bitmap.height, bitmap.pixels.data()), {0, 1}, {1, -1}};
}

bool Atlas::IsLarge(int width, int height) {
    constexpr int kLongestSide = kPageSide / 2;
    constexpr int kLargestArea = kPageSide * kPageSide / 12;
    return width > kLongestSide || height > kLongestSide || width * height > kLargestArea;
}

void Atlas::Clear() {
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    textures.clear();
    shelves.clear();
    bytes = 0;
}

Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
    const int tallest = height + height / 2 + kShelfStep;
    for (Shelf& shelf : shelves) {
        const bool suits = shelf.height >= height && shelf.height <= tallest;
        if (suits && shelf.used + width <= kPageSide) return shelf;
    }

    Shelf next{.height = (height + kShelfStep - 1) / kShelfStep * kShelfStep};
    const int top = shelves.empty() ? kPageSide : shelves.back().top + shelves.back().height;
    if (top + next.height <= kPageSide) {
        next.texture = shelves.back().texture;
        next.top = top;
    } else {
        next.texture = NewTexture(kPageSide, kPageSide, nullptr);
    }
    return shelves.emplace_back(next);
}

unsigned Atlas::NewTexture(int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    bytes += static_cast<std::size_t>(std::ptrdiff_t{width} * height * ui::Bitmap::kChannels);
    return textures.emplace_back(texture);
}

}  // namespace engine
