/*
 * Decides the base direction of a text and turns a line from reading order into the order seen on
 * screen. InDisplayOrder cuts the line at tabs and hands each column to ReorderColumn, which gives
 * FriBidi adjusted character types and lets it compute levels, mirror brackets and reorder. If
 * FriBidi fails, the column comes back in reading order.
 */
#include "engine/text/direction.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

bool IsShapedArabic(char32_t c) {
    // The range ends before U+FEFF, which is no letter.
    return (c >= U'\uFB50' && c <= U'\uFDFF') || (c >= U'\uFE70' && c <= U'\uFEFC');
}

bool IsRightToLeftLetter(char32_t c) {
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    return type == FRIBIDI_TYPE_AL || type == FRIBIDI_TYPE_RTL;
}

bool IsLeftToRightLetter(char32_t c) {
    return fribidi_get_bidi_type(c) == FRIBIDI_TYPE_LTR;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Left to the standard rules, "-5" in an Arabic sentence would show as "5-" and "10-20" as "20-10".
bool BelongsToNumber(std::u32string_view text, std::size_t i) {
    const bool beforeDigit = i + 1 < text.size() && IsDigit(text[i + 1]);
    const bool afterDigit = i > 0 && IsDigit(text[i - 1]);
    const bool isSign = text[i] == U'+' || text[i] == U'-' || text[i] == U'\u2212';
    // The minus in "5-3" counts by the digit after it, the percent sign in "50%" by the digit
    // before it.
    return (isSign && beforeDigit) || (text[i] == U'%' && afterDigit);
}

FriBidiCharType TypeAt(std::u32string_view text, std::size_t i) {
    if (BelongsToNumber(text, i)) return FRIBIDI_TYPE_EN;
    const FriBidiCharType type = fribidi_get_bidi_type(text[i]);
    // Direction controls hidden in a player's name must not turn the sentence around it.
    const bool isControl = FRIBIDI_IS_EXPLICIT_OR_BN(type) || FRIBIDI_IS_ISOLATE(type);
    // Neutral characters take their direction from their surroundings. A paragraph separator is
    // made neutral too, so the column stays one paragraph.
    return isControl || type == FRIBIDI_TYPE_BS ? FRIBIDI_TYPE_ON : type;
}

std::u32string ReorderColumn(std::u32string_view text, bool rightToLeft) {
    // A right-to-left line is reordered even without Arabic: "Hi!" shows as "!Hi".
    if (text.empty() || (!rightToLeft && std::ranges::none_of(text, IsRightToLeftLetter))) {
        return std::u32string(text);
    }
    std::vector<FriBidiChar> shown(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) types[i] = TypeAt(text, i);

    const auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    fribidi_get_bracket_types(shown.data(), length, types.data(), brackets.data());
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base,
                                            levels.data()) == 0) {
        return std::u32string(text);
    }
    // Levels and characters must still match index by index, so brackets are mirrored before the
    // line is reordered.
    fribidi_shape_mirroring(levels.data(), length, shown.data());
    if (fribidi_reorder_line(0, types.data(), length, 0, base, levels.data(), shown.data(),
                             nullptr) == 0) {
        return std::u32string(text);
    }
    return {shown.begin(), shown.end()};
}

}  // namespace

bool RunsRightToLeft(std::u32string_view text) {
    // Shaped letters settle it even beside Latin ones. Unshaped Arabic needs a text free of
    // left-to-right letters, so digits alone give false.
    if (std::ranges::any_of(text, IsShapedArabic)) return true;
    return std::ranges::any_of(text, IsRightToLeftLetter) &&
           std::ranges::none_of(text, IsLeftToRightLetter);
}

std::u32string InDisplayOrder(std::u32string_view line, bool rightToLeft) {
    std::u32string shown;
    for (auto tab = line.find(U'\t'); tab != std::u32string_view::npos; tab = line.find(U'\t')) {
        shown += ReorderColumn(line.substr(0, tab), rightToLeft) + U'\t';
        line.remove_prefix(tab + 1);
    }
    // The rest after the last tab; it is the whole line when there is no tab, and empty after a
    // trailing one.
    return shown + ReorderColumn(line, rightToLeft);
}

}  // namespace engine
