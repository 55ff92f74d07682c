/*
 * Breaks shaped text into lines, picks a font size and places glyphs around the centre of a box.
 * The constructor prepares characters and their advances in ems, so Wrap can serve all sizes by
 * dividing the box width by the font size. Fit chooses the size, wraps, drops lines that overflow
 * and has Place turn each remaining line into display order.
 */
#include "engine/text/text_layout.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/arabic.h"
#include "engine/text/direction.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

constexpr float kTabEms = 0.6F;

// From the middle of a line down to its baseline: between what centres Latin capitals and what
// centres Arabic, which hangs lower.
constexpr float kBaselineEms = 0.33F;

// Lets a text fit a box that was made from its own measured size, whatever the rounding.
constexpr float kSlack = 0.01F;

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t';
}

bool IsInvisible(char32_t c) {
    if (c == U'\n' || c == U'\t') return false;
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    // U+200E and U+200F are named because FriBidi types them as strong letters, not as controls.
    return c < U' ' || c == U'\u200E' || c == U'\u200F' || FRIBIDI_IS_EXPLICIT_OR_BN(type) ||
           FRIBIDI_IS_ISOLATE(type);
}

float AdvanceOf(char32_t c, const Font& font) {
    if (c == U'\n') return 0;
    return c == U'\t' ? kTabEms : font.Find(c).advance;
}

float LinesHeight(std::size_t lines, float fontSize) {
    return static_cast<float>(lines) * kLineHeightEms * fontSize;
}

// For a box 200 wide and a line of 80, the start is -100, 20 or -40 for left, right or centre.
float LineStart(const TextBox& box, float lineWidth) {
    if (box.align == TextAlign::Left) return -box.width / 2;
    if (box.align == TextAlign::Right) return box.width / 2 - lineWidth;
    return -lineWidth / 2;
}

}  // namespace

MeasuredText::MeasuredText(std::string_view text, const Font& font)
    : font(font), characters(DecodeUtf8(text)), rightToLeft(RunsRightToLeft(characters)) {
    characters = ShapeArabic(std::move(characters));
    // Must follow shaping, since an invisible non-joiner affects which letters join. It must
    // precede measuring, so that advances match characters by index.
    std::erase_if(characters, IsInvisible);
    advances.reserve(characters.size());
    for (const char32_t c : characters) advances.push_back(AdvanceOf(c, font));
}

float MeasuredText::NaturalWidth(float fontSize) const {
    float ems = 0;
    for (const Line& line : Wrap(std::numeric_limits<float>::infinity())) {
        ems = std::max(ems, line.ems);
    }
    return ems * fontSize;
}

float MeasuredText::HeightAt(float width, float fontSize) const {
    if (fontSize <= 0) return 0;
    // An empty text has no lines but still takes the height of one.
    return LinesHeight(std::max<std::size_t>(1, Wrap((width + kSlack) / fontSize).size()),
                       fontSize);
}

TextLayout MeasuredText::Fit(const TextBox& box) const {
    TextLayout layout;
    if (box.fontSize <= 0) return layout;
    const float size = box.shrinkToFit ? LargestFittingSize(box) : box.fontSize;
    std::vector<Line> lines = Wrap((box.width + kSlack) / size);
    while (lines.size() > 1 && LinesHeight(lines.size(), size) > box.height + kSlack) {
        lines.pop_back();
    }

    layout.fontSize = size;
    layout.lineCount = static_cast<int>(lines.size());
    // Lines dropped above no longer count, so the rest stay centred. Three lines at size 20 are 23
    // apart: the top one has its middle at 23 and its baseline at 16.4.
    float baseline = (LinesHeight(lines.size(), size) - LinesHeight(1, size)) / 2;
    baseline -= kBaselineEms * size;
    for (const Line& line : lines) {
        // Place reads the size from the layout, which is why it was stored first.
        Place(line, LineStart(box, line.ems * size), baseline, layout);
        baseline -= LinesHeight(1, size);
    }
    return layout;
}

// The longest line from `begin` that fits, without its trailing blanks.
MeasuredText::Line MeasuredText::TakeLine(std::size_t begin, float maxEms) const {
    Line line{begin, begin};
    Line wholeWords = line;
    float ems = 0;
    for (std::size_t i = begin; i < characters.size() && characters[i] != U'\n'; ++i) {
        ems += advances[i];
        if (IsBlank(characters[i])) {
            wholeWords = line;
        } else if (ems <= maxEms || line.end == begin) {
            line.end = i + 1;
            line.ems = ems;
        } else if (wholeWords.end > begin) {
            return wholeWords;
        } else {
            line.splitsWord = true;
            break;
        }
    }
    return line;
}

std::vector<MeasuredText::Line> MeasuredText::Wrap(float maxEms) const {
    std::vector<Line> lines;
    for (std::size_t next = 0; next < characters.size();) {
        lines.push_back(TakeLine(next, maxEms));
        next = lines.back().end;
        while (next < characters.size() && IsBlank(characters[next])) ++next;
        // Only one newline is consumed, so "a\n\nb" keeps its empty middle line, while "a\n" gives
        // a single line.
        if (next < characters.size() && characters[next] == U'\n') ++next;
    }
    return lines;
}

bool MeasuredText::Fits(const TextBox& box, float fontSize) const {
    const float maxEms = (box.width + kSlack) / fontSize;
    const std::vector<Line> lines = Wrap(maxEms);
    const auto tooWide = [maxEms](const Line& line) {
        // Both tests are needed: a single character wider than the box splits no word.
        return line.splitsWord || line.ems > maxEms;
    };
    return LinesHeight(lines.size(), fontSize) <= box.height + kSlack &&
           std::ranges::none_of(lines, tooWide);
}

// Whole sizes only, so that labels share their rendered glyphs.
float MeasuredText::LargestFittingSize(const TextBox& box) const {
    // Sizes up to the smallest fitted one are returned untested.
    if (box.fontSize <= kSmallestFittedSize || Fits(box, box.fontSize)) return box.fontSize;
    float fitting = kSmallestFittedSize;
    float tooLarge = std::ceil(box.fontSize);
    // Halves the range between a size taken as fitting and one too large. From 30, with 18 the
    // largest that fits, it tries 20, 15, 17, 18 and 19. The lower bound itself is never tested,
    // so Fit may still have to drop lines.
    while (tooLarge - fitting > 1) {
        const float middle = std::floor((fitting + tooLarge) / 2);
        (Fits(box, middle) ? fitting : tooLarge) = middle;
    }
    return fitting;
}

void MeasuredText::Place(const Line& line, float x, float y, TextLayout& layout) const {
    const auto text = std::u32string_view(characters).substr(line.begin, line.end - line.begin);
    for (const char32_t c : InDisplayOrder(text, rightToLeft)) {
        if (!IsBlank(c)) layout.glyphs.push_back({font.Find(c), x, y});
        // Reordering breaks the match with the stored advances, so widths are looked up again.
        // Blanks move the pen without leaving a glyph.
        x += AdvanceOf(c, font) * layout.fontSize;
    }
}

}  // namespace engine
