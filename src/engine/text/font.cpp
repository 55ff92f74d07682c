/*
 * Finds glyphs for characters in an ordered list of font files and renders them with FreeType.
 * Copies of a Font share one Chain, whose mutex guards the library, the open faces and the cache
 * of found glyphs. Find answers with a face number and glyph index that Render uses later, so a
 * glyph belongs to the font that found it.
 */
#include "engine/text/font.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/runtime/log.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// No face has this number, so Render gives an empty image, while layout still moves on by half an
// em.
constexpr Glyph kBlankGlyph{.face = UINT16_MAX, .index = 0, .advance = 0.5F};

FT_Pos ToFixedPoint(float pixels) {
    // FreeType counts in 64ths of a pixel: 1.5 becomes 96.
    return std::lround(pixels * 64);
}

GlyphImage CopyImage(const FT_GlyphSlotRec& slot) {
    const FT_Bitmap& bitmap = slot.bitmap;
    GlyphImage image{static_cast<int>(bitmap.width),
                     static_cast<int>(bitmap.rows),
                     slot.bitmap_left,
                     slot.bitmap_top,
                     {}};
    for (std::ptrdiff_t row = 0; row < image.height; ++row) {
        // Rows in the bitmap may be padded: with a width of 5 and a pitch of 8, three bytes are
        // skipped.
        const unsigned char* start = bitmap.buffer + row * bitmap.pitch;
        image.coverage.insert(image.coverage.end(), start, start + image.width);
    }
    return image;
}

}  // namespace

// FreeType lets one thread at a time use a library and its faces.
class Font::Chain {
public:
    explicit Chain(std::vector<std::string> paths) : paths(std::move(paths)) {}
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    ~Chain() { FT_Done_FreeType(library); }

    Glyph Find(char32_t character) {
        const std::scoped_lock lock(mutex);
        const auto [entry, isNew] = known.try_emplace(character);
        if (isNew) {
            std::optional<Glyph> glyph = Search(character);
            if (!glyph) glyph = Search(kReplacementMark);
            entry->second = glyph.value_or(kBlankGlyph);
        }
        return entry->second;
    }

    GlyphImage Render(Glyph glyph, float pixelsPerEm, float shift) {
        const std::scoped_lock lock(mutex);
        FT_Face face = glyph.face < faces.size() ? faces[glyph.face] : nullptr;
        if (face == nullptr) return {};
        FT_Vector offset{ToFixedPoint(shift), 0};
        // The face keeps its transform and size between calls, so both are set for each glyph.
        FT_Set_Transform(face, nullptr, &offset);
        // Hinting would change widths, and with them where joined letters meet.
        constexpr FT_Int32 kFlags = FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
        // A width of 0 copies the height, and resolutions of 0 mean 72 dpi, at which one point is
        // one pixel.
        if (FT_Set_Char_Size(face, 0, ToFixedPoint(pixelsPerEm), 0, 0) != 0) return {};
        if (FT_Load_Glyph(face, glyph.index, kFlags) != 0) return {};
        // The next load overwrites the face's glyph slot, so the pixels are copied while the lock
        // is held.
        return CopyImage(*face->glyph);
    }

private:
    std::optional<Glyph> Search(char32_t character) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            // Faces are opened in path order, and a failed one is stored as null. That keeps
            // faces[i] matched to paths[i] and stops a bad file from being tried again.
            if (i == faces.size()) faces.push_back(Open(paths[i]));
            FT_Face face = faces[i];
            const FT_UInt index = face != nullptr ? FT_Get_Char_Index(face, character) : 0;
            FT_Fixed advance = 0;
            // Index 0 is FreeType's answer for a character the face lacks.
            if (index == 0 || FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0)
                continue;
            // The unscaled advance is in font units: 1024 in a face of 2048 units gives 0.5 em.
            return Glyph{static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(index),
                         static_cast<float>(advance) / static_cast<float>(face->units_per_EM)};
        }
        return std::nullopt;
    }

    FT_Face Open(const std::string& path) {
        FT_Face face = nullptr;
        const bool ready = library != nullptr || FT_Init_FreeType(&library) == 0;
        // Render sets arbitrary sizes, so a face with bitmaps only is refused.
        if (ready && FT_New_Face(library, path.c_str(), 0, &face) == 0 && FT_IS_SCALABLE(face)) {
            return face;
        }
        LogError("Cannot read the font {}", path);
        return nullptr;
    }

    std::mutex mutex;
    std::vector<std::string> paths;
    FT_Library library = nullptr;  // Owns the faces.
    std::vector<FT_Face> faces;    // Those opened so far; null where a file could not be read.
    std::unordered_map<char32_t, Glyph> known;
};

Font Font::FromFiles(std::vector<std::string> paths) {
    Font font;
    // No file is opened yet, so a bad path shows only in a later Find.
    font.chain = std::make_shared<Chain>(std::move(paths));
    return font;
}

Glyph Font::Find(char32_t character) const {
    return chain ? chain->Find(character) : kBlankGlyph;
}

GlyphImage Font::Render(Glyph glyph, float pixelsPerEm, float shift) const {
    return chain ? chain->Render(glyph, pixelsPerEm, shift) : GlyphImage{};
}

}  // namespace engine
