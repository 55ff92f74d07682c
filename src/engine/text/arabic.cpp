/*
 * Turns Arabic text into joined presentation forms while keeping it in reading order. Marks go
 * first, then digits are replaced, letters are joined, and the fillers left by ligatures are
 * erased last. The UTF-8 overload decodes, runs the same steps and encodes again.
 */
#include "engine/text/arabic.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "engine/text/utf8.h"

namespace engine {
namespace {

// Left where a ligature such as lam-alef swallowed a letter.
constexpr char32_t kLigatureFiller = U'\uFEFF';

bool IsInArabicBlock(char32_t c) {
    return c >= U'\u0600' && c <= U'\u06FF';
}

// Takes all nonspacing marks of the block, such as U+0651; combining marks outside it stay.
bool IsVowelMark(char32_t c) {
    return IsInArabicBlock(c) && fribidi_get_bidi_type(c) == FRIBIDI_TYPE_NSM;
}

char32_t WithWesternDigit(char32_t c) {
    for (const char32_t zero : {U'\u0660', U'\u06F0'}) {
        // U+0663 is 3 past U+0660 and becomes "3".
        if (c >= zero && c <= zero + 9) return U'0' + (c - zero);
    }
    return c;
}

void JoinLetters(std::u32string& text) {
    std::vector<FriBidiChar> letters(text.begin(), text.end());
    const auto length = static_cast<FriBidiStrIndex>(letters.size());
    std::vector<FriBidiCharType> types(letters.size());
    std::vector<FriBidiArabicProp> joins(letters.size());
    // Odd levels mean right to left; FriBidi joins and forms ligatures by them.
    const std::vector<FriBidiLevel> rightToLeft(letters.size(), 1);

    fribidi_get_bidi_types(letters.data(), length, types.data());
    fribidi_get_joining_types(letters.data(), length, joins.data());
    // Refines the joining types in place, which the shaping call then reads to pick each form.
    fribidi_join_arabic(types.data(), length, rightToLeft.data(), joins.data());
    fribidi_shape_arabic(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA,
                         rightToLeft.data(), length, joins.data(), letters.data());
    text.assign(letters.begin(), letters.end());
}

}  // namespace

std::u32string ShapeArabic(std::u32string text) {
    if (std::ranges::none_of(text, IsInArabicBlock)) return text;
    std::erase_if(text, IsVowelMark);
    if (text.empty()) return text;
    std::ranges::transform(text, text.begin(), WithWesternDigit);
    JoinLetters(text);
    // A lone lam and alef become U+FEFB plus a filler, so this leaves one character.
    std::erase(text, kLigatureFiller);
    return text;
}

std::string ShapeArabic(std::string_view text) {
    return EncodeUtf8(ShapeArabic(DecodeUtf8(text)));
}

}  // namespace engine
