#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/host/atlas.h"
#include "engine/host/ready_picture.h"
#include "engine/host/resample.h"
#include "engine/text/font.h"
#include "engine/ui/sprite.h"

namespace engine {

// A sprite as it is wanted on the screen.
struct PictureKey {
    ui::Sprite sprite;
    int width = 0;  // In screen pixels.
    int height = 0;
    bool turned = false;

    friend bool operator==(const PictureKey&, const PictureKey&) = default;
};

struct CachedPicture {
    Region region;
    bool opaque = false;
    float peakAlpha = 0;  // Zero for a picture that shows nothing or could not be read.
    // Where it shows only opaque colour when drawn upright, in shares of it with (0, 0) at its
    // bottom left; empty where it has none. Not measured for a picture that is turned.
    ui::Box opaqueCore;

    // How far past its edges, in shares of its size, the picture fades out. Drawing that much more
    // smooths the edges of a turned picture.
    ui::Vec2 fringe;

    // For a picture that is turned; see MeasureReach.
    std::optional<float> reach;

    std::unique_ptr<Texture> ownTexture;  // For a picture that would take up much of the atlas.
    bool drawnLately = false;
};

struct GlyphKey {
    static constexpr int kSteps = 4;  // To the pixel, for both size and shift.

    Font font;
    Glyph glyph;
    int size = 0;
    int shift = 0;

    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct CachedGlyph {
    Region region;
    ui::Box area;  // In pixels from the pen; empty for a glyph that shows nothing.
};

// Pictures and glyphs in textures, each made for the size at which it is drawn so that it looks
// smooth and sharp in any window. What it answers is valid until BeginFrame or MakeRoom.
class TextureCache {
public:
    void BeginFrame(float pixelsPerUnit);
    // That of the frame begun last.
    float Scale() const { return scale; }

    // Empties an atlas that has overflowed, at most once a frame. True when it did, and the frame
    // has to be drawn afresh.
    bool MakeRoom();

    const CachedPicture& Picture(const PictureKey& key);
    const CachedGlyph& GlyphFor(const GlyphKey& key);

    // The next frame takes these in place of reading their files. EndFrame drops what it left.
    void Preload(std::vector<ReadyPicture> ready);
    void EndFrame() { preloaded.clear(); }

private:
    struct Hash {
        std::size_t operator()(const PictureKey& key) const;
        std::size_t operator()(const GlyphKey& key) const;
    };

    void DropIdleTextures();
    void EmptyAtlas();
    Region Pack(const ui::Bitmap& bitmap, int width, Margin margin);
    std::optional<ui::Bitmap> PremultipliedPixels(const ui::Sprite& sprite);
    CachedPicture Load(const PictureKey& key);
    CachedGlyph Load(const GlyphKey& key);

    Atlas atlas;
    std::unordered_map<PictureKey, CachedPicture, Hash> pictures;
    std::unordered_map<GlyphKey, CachedGlyph, Hash> glyphs;
    std::unordered_map<ui::Sprite, ui::Bitmap> preloaded;
    float scale = 0;
    Atlas::WhenFull whenFull = Atlas::WhenFull::Refuse;
    bool overflowed = false;
};

}  // namespace engine
