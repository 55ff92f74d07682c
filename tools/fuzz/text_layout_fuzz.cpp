/*
 * Sends arbitrary bytes through the text code and aborts when a property of the result fails. The
 * encoding checks look at the text alone: decoding, cutting and Arabic shaping. The layout checks
 * then measure the same text and fit it into a box that the input chose.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/arabic.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

// The game's fonts, whose glyphs differ in width.
const engine::Font& GameFont() {
    // Loaded on the first call and kept, because the handler runs many times in one process.
    static const engine::Font font = engine::Font::FromFiles(
        {BALOOT_FONT_FOLDER "/NotoSans-Bold.ttf", BALOOT_FONT_FOLDER "/NotoSansArabic-Bold.ttf",
         BALOOT_FONT_FOLDER "/NotoSansSymbols2-Regular.ttf"});
    return font;
}

void CheckEncoding(std::string_view text) {
    const std::u32string characters = engine::DecodeUtf8(text);
    // Compared as characters, since malformed bytes need not encode back to themselves.
    Require(engine::DecodeUtf8(engine::EncodeUtf8(characters)) == characters);

    const std::size_t half = characters.size() / 2;
    Require(engine::DecodeUtf8(engine::FirstCharacters(text, half)) == characters.substr(0, half));
    Require(engine::CountCharacters(engine::ShapeArabic(text)) <= characters.size());
}

void CheckLayout(std::string_view text, const engine::TextBox& box) {
    const engine::MeasuredText measured(text, GameFont());
    const engine::TextLayout layout = measured.Fit(box);
    Require(layout.fontSize <= box.fontSize);
    // A character takes at least one byte, so the byte count is an upper bound for the glyphs.
    Require(layout.glyphs.size() <= text.size());
    Require(std::ranges::all_of(layout.glyphs, [](const engine::PlacedGlyph& glyph) {
        return std::isfinite(glyph.x) && std::isfinite(glyph.y);
    }));

    const float height =
        static_cast<float>(layout.lineCount) * engine::kLineHeightEms * layout.fontSize;
    // One line may overflow, but several must fit, with one unit to spare for rounding: a box 40
    // high allows 41.
    Require(layout.lineCount <= 1 || height <= box.height + 1);
}

}  // namespace

// Four bytes choose the box, and the rest is a text such as another player's name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bytes 50, 10, 24 and 1 give a box 200 by 40 at size 24 that does not shrink its text.
    constexpr std::size_t kBoxBytes = 4;
    if (size < kBoxBytes) return 0;
    const engine::TextBox box{.width = static_cast<float>(data[0]) * 4,
                              .height = static_cast<float>(data[1]) * 4,
                              .fontSize = static_cast<float>(data[2]),
                              .shrinkToFit = data[3] % 2 == 0};
    const std::string_view text(reinterpret_cast<const char*>(data) + kBoxBytes, size - kBoxBytes);
    CheckEncoding(text);
    CheckLayout(text, box);
    return 0;
}
