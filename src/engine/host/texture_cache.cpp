/*
 * Looks pictures and glyphs up by key and loads those that are missing. Glyphs and smaller
 * pictures share the atlas, while a large picture gets a texture of its own. A frame starts with
 * BeginFrame, under which a full atlas refuses additions and marks itself overflowed. MakeRoom
 * then empties it and lets it add pages, and the same lookups have to be made again, since the
 * earlier regions no longer hold.
 */
#include "engine/host/texture_cache.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

#include "engine/runtime/log.h"

namespace engine {
namespace {

constexpr int kOpaque = 255;
constexpr int kPictureMargin = 2;
constexpr int kGlyphMargin = 1;

// Enough to come back from one screen to the last without reading its background again.
constexpr int kIdleTexturesKept = 1;

bool SuitsAtlas(int width, int height) {
    constexpr int kLargestArea = 140'000;
    return std::max(width, height) + 2 * kPictureMargin <= Atlas::kLongestSide &&
           width * height <= kLargestArea;
}

// A picture seldom lands on whole pixels, and stays crisp when it has more of its own.
int Oversampled(int pixels) {
    // Rounds down: 101 pixels become 151. Shrink then caps this at the picture's own size.
    return pixels + pixels / 2;
}

std::size_t Combine(std::size_t hash, std::initializer_list<int> values) {
    constexpr std::size_t kPrime = 1'000'003;
    for (const int value : values) hash = hash * kPrime + static_cast<std::size_t>(value);
    return hash;
}

std::optional<ui::Bitmap> PixelsOf(const ui::Sprite& sprite) {
    // An empty sprite becomes a single opaque white pixel, so it goes through the same path as a
    // picture.
    if (!sprite) return ui::Bitmap{1, 1, {kOpaque, kOpaque, kOpaque, kOpaque}};
    std::optional<ui::Bitmap> bitmap = sprite.LoadPixels();
    if (!bitmap) LogError("Cannot read the picture {}", sprite.Path());
    return bitmap;
}

ui::Vec2 ToVec2(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

void TextureCache::BeginFrame(float pixelsPerUnit) {
    whenFull = Atlas::WhenFull::Refuse;
    // Keys are in screen pixels, so a new scale makes the old entries useless, including those
    // with their own textures.
    if (std::exchange(scale, pixelsPerUnit) != pixelsPerUnit) {
        pictures.clear();
        EmptyAtlas();
    }
    DropIdleTextures();
}

bool TextureCache::MakeRoom() {
    if (!overflowed) return false;
    // What still does not fit is needed by this one frame.
    whenFull = Atlas::WhenFull::AddPage;
    EmptyAtlas();
    return true;
}

void TextureCache::EmptyAtlas() {
    // Pictures with their own texture do not point into the atlas and stay valid.
    std::erase_if(pictures, [](const auto& entry) { return !entry.second.ownTexture; });
    glyphs.clear();
    atlas.Clear();
    overflowed = false;
}

Region TextureCache::Pack(const ui::Bitmap& bitmap, int width, Margin margin) {
    const std::optional<Region> region =
        atlas.Add(WithMargin(bitmap, width, margin), width, whenFull);
    // The entry is cached with an empty region for now; EmptyAtlas removes it, so that the next
    // lookup loads it again.
    if (!region) overflowed = true;
    return region.value_or(Region{});
}

void TextureCache::DropIdleTextures() {
    const auto isIdle = [](const auto& entry) {
        return entry.second.ownTexture && !entry.second.drawnLately;
    };
    // Going over the limit drops all idle textures, not just the surplus: one idle texture stays,
    // but of two neither does.
    if (std::ranges::count_if(pictures, isIdle) > kIdleTexturesKept)
        std::erase_if(pictures, isIdle);
    // Cleared only after the check, so that the next BeginFrame sees what was drawn in between.
    for (auto& [key, picture] : pictures) picture.drawnLately = false;
}

const CachedPicture& TextureCache::Picture(const PictureKey& key) {
    const auto [entry, isNew] = pictures.try_emplace(key);
    // A picture that fails to load stays as an empty entry, so its file is not tried, nor the
    // error logged, at every lookup. References to entries survive later insertions, as
    // unordered_map does not move its elements.
    if (isNew) entry->second = Load(key);
    entry->second.drawnLately = true;
    return entry->second;
}

const CachedGlyph& TextureCache::GlyphFor(const GlyphKey& key) {
    const auto [entry, isNew] = glyphs.try_emplace(key);
    if (isNew) entry->second = Load(key);
    return entry->second;
}

void TextureCache::Preload(std::vector<ReadyPicture> ready) {
    for (ReadyPicture& picture : ready) {
        preloaded.insert_or_assign(std::move(picture.sprite), std::move(picture.pixels));
    }
}

std::optional<ui::Bitmap> TextureCache::PremultipliedPixels(const ui::Sprite& sprite) {
    // The pixels are moved out, so the same sprite wanted at a second size is read from its file.
    if (auto ready = preloaded.extract(sprite)) return std::move(ready.mapped());
    std::optional<ui::Bitmap> pixels = PixelsOf(sprite);
    if (pixels) Premultiply(*pixels);
    return pixels;
}

CachedPicture TextureCache::Load(const PictureKey& key) {
    std::optional<ui::Bitmap> source = PremultipliedPixels(key.sprite);
    if (!source) return {};
    const ui::Bitmap bitmap =
        Shrink(std::move(*source), Oversampled(key.width), Oversampled(key.height));

    // Measured after shrinking, which can blend an opaque pixel with a clear neighbour.
    const AlphaRange alpha = MeasureAlpha(bitmap);
    CachedPicture picture{.opaque = alpha.least == kOpaque,
                          .peakAlpha = static_cast<float>(alpha.most) / kOpaque};
    if (key.turned) {
        picture.reach = MeasureReach(bitmap);
    } else if (picture.opaque) {
        picture.opaqueCore = {ui::kZero, ui::kOne};
    } else if (alpha.most == kOpaque) {
        picture.opaqueCore = MeasureOpaqueCore(bitmap);
    }
    if (!SuitsAtlas(bitmap.width, bitmap.height)) {
        picture.ownTexture = std::make_unique<Texture>(PixelSize{bitmap.width, bitmap.height});
        // No margin is needed, as the texture holds nothing else and clamps at its edges.
        picture.region = picture.ownTexture->Write(bitmap, 0, 0, 0);
        return picture;
    }
    // The fringe of a much enlarged picture would be a wide blur.
    const bool fades = key.turned && 2 * bitmap.width > key.width && 2 * bitmap.height > key.height;
    const Margin margin = fades ? Margin::Transparent : Margin::RepeatsEdge;
    picture.region = Pack(bitmap, kPictureMargin, margin);
    if (fades) {
        const ui::Vec2 pixels = ToVec2(bitmap.width, bitmap.height);
        // One pixel of the transparent margin, as a share: 100 by 50 pixels give (0.01, 0.02). The
        // margin is two pixels wide, so smooth sampling at the end of the fringe does not reach a
        // neighbour in the atlas.
        picture.fringe = {1 / pixels.x, 1 / pixels.y};
    }
    return picture;
}

CachedGlyph TextureCache::Load(const GlyphKey& key) {
    // Keys count in quarter pixels: size 50 and shift 3 mean 12.5 and 0.75 pixels.
    const ui::Vec2 sizeAndShift = ToVec2(key.size, key.shift) / GlyphKey::kSteps;
    const GlyphImage image = key.font.Render(key.glyph, sizeAndShift.x, sizeAndShift.y);
    const int longest = std::max(image.width, image.height) + 2 * kGlyphMargin;
    // A glyph without coverage, such as a blank, is cached as empty and takes no room in the
    // atlas.
    if (image.coverage.empty() || longest > Atlas::kLongestSide) return {};

    ui::Bitmap bitmap = ui::Bitmap::Blank(image.width, image.height);
    auto pixel = bitmap.pixels.begin();
    for (const std::uint8_t coverage : image.coverage) {
        // Coverage in all four channels is white already premultiplied by its alpha.
        pixel = std::fill_n(pixel, ui::Bitmap::kChannels, coverage);
    }
    // The y axis points up from the pen: a top of 9 and a height of 12 span -3 to 9.
    const ui::Box area{ToVec2(image.left, image.top - image.height),
                       ToVec2(image.left + image.width, image.top)};
    return {Pack(bitmap, kGlyphMargin, Margin::Transparent), area};
}

std::size_t TextureCache::Hash::operator()(const PictureKey& key) const {
    return Combine(key.sprite.Hash(), {key.width, key.height, key.turned ? 1 : 0});
}

std::size_t TextureCache::Hash::operator()(const GlyphKey& key) const {
    return Combine(key.font.Hash(), {key.glyph.face, key.glyph.index, key.size, key.shift});
}

}  // namespace engine
