#pragma once

#include <span>

namespace protocol {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// General category Cf: characters that steer shaping, direction or breaks and draw nothing, such as
// U+200B to U+200F, U+2060 to U+2064, U+FEFF, U+FFF9 to U+FFFB and the tags from U+E0001.
bool IsFormatCharacter(char32_t codePoint);
// General category M: marks that combine with the base character before them.
bool IsCombiningMark(char32_t codePoint);

// U+FDD0 to U+FDEF, and the last two code points of every plane: never assigned to a character.
constexpr bool IsNoncharacter(char32_t codePoint) {
    return (codePoint >= 0xFDD0 && codePoint <= 0xFDEF) || (codePoint & 0xFFFE) == 0xFFFE;
}

}  // namespace protocol
