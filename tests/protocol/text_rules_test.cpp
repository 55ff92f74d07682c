/*
 * Checks which strings pass as display names, first with hand-picked good and bad ones, then with
 * each entry of the system's Unicode database. The second test encodes every code point through
 * Utf8 and compares the verdict with the entry's category.
 */
#include "protocol/text_rules.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace protocol {
namespace {

using namespace std::string_literals;

// Encodes one code point, which must not exceed 0x10FFFF. U+0628 needs one byte after the lead:
// 0xC0 | 0x18 gives 0xD8, then 0x80 | 0x28 gives 0xA8.
std::string Utf8(char32_t codePoint) {
    std::string bytes;
    if (codePoint < 0x80) return bytes += static_cast<char>(codePoint);
    // The number of continuation bytes, each of which carries six bits.
    const int tail = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    const unsigned lead[] = {0, 0xC0, 0xE0, 0xF0};
    bytes += static_cast<char>(lead[tail] | (codePoint >> (6 * tail)));
    for (int shift = 6 * (tail - 1); shift >= 0; shift -= 6) {
        bytes += static_cast<char>(0x80 | ((codePoint >> shift) & 0x3F));
    }
    return bytes;
}

TEST(TextRules, ANameIsUpTo25PrintableCodePointsOfWhichOneIsAVisibleBase) {
    std::string arabic;
    // The letter takes two bytes, so this name has 50 bytes and still passes: the limit counts
    // code points.
    for (int count = 0; count < 25; ++count) arabic += "ب";
    // Joiners, zero-width spaces and combining marks are fine as long as a visible base stands
    // with them.
    for (const std::string& good :
         {arabic, "a"s, "O'Hara; --"s, "♠🂡"s, "a\u202Fb"s, "\u2070"s, "\u200B\u3000ب"s, "مُحَمَّد"s,
          "می\u200Cخواهم"s, "ل\u200Dا"s, "e\u0301"s, "a\uFFF9"s}) {
        EXPECT_TRUE(IsDisplayName(good)) << good;
    }
    const std::string tooLong = arabic + "a";
    // Direction characters are refused even beside a visible letter, while other format characters
    // fail only when nothing visible stands with them. The s suffix matters for the name with a
    // zero byte: a plain literal would end there and pass as "a".
    const std::vector<std::string> bad = {tooLong,
                                          ""s,
                                          "  "s,
                                          "a\n"s,
                                          "a\0"s,
                                          "\xD8"s,
                                          "\xD8 "s,
                                          "\xC0\xAF"s,
                                          "\xC2\x85"s,
                                          "\xED\xA0\x80"s,
                                          "\xF4\x90\x80\x80"s,
                                          "a\u202Eb"s,
                                          "\u202A"s,
                                          "\u2066a\u2069"s,
                                          "\u200B\u200B"s,
                                          "\u3000"s,
                                          "\u00A0\u00A0"s,
                                          "\u200Fب"s,
                                          "a\u061C"s,
                                          "\u200E"s,
                                          "\u0301\u0301\u064E"s,
                                          "\u200D\u0651"s,
                                          "\U0001BCA0"s,
                                          "\uFFF9\uFFFA\uFFFB"s,
                                          "\u2061\u00AD\U000E0041"s,
                                          "\uFFFF"s,
                                          "\uFDD0\U0010FFFE"s,
                                          "\U0001FFFF\u0301"s};
    for (const std::string& name : bad) {
        EXPECT_FALSE(IsDisplayName(name)) << testing::PrintToString(name);
    }
}

// The tables agree with the Unicode character database that the system has, if it has one.
TEST(TextRules, FormatCharactersAndMarksAreThoseOfTheUnicodeDatabase) {
    std::ifstream database("/usr/share/unicode/UnicodeData.txt");
    if (!database) GTEST_SKIP() << "no Unicode character database to compare with";
    // Letters and symbols that draw nothing.
    const std::vector<char32_t> blank = {0x115F, 0x1160, 0x2800, 0x3164, 0xFFA0, 0x1D159};
    // Collects every mismatch, so that one run lists them all.
    std::vector<std::string> wrong;
    std::string line;
    while (std::getline(database, line)) {
        std::istringstream fields(line);
        std::string code;
        std::string name;
        std::string category;
        std::getline(fields, code, ';');
        std::getline(fields, name, ';');
        std::getline(fields, category, ';');
        const auto codePoint = static_cast<char32_t>(std::stoul(code, nullptr, 16));
        const std::string alone = Utf8(codePoint);
        const bool shown = IsDisplayName(alone);
        // Categories that no branch below names, such as controls and surrogates, count as right
        // either way.
        bool right = true;
        if (category == "Cf") {
            right = !shown;
        } else if (category[0] == 'M') {
            // A mark draws on a base, so it must fail alone and pass after a letter.
            right = !shown && IsDisplayName("ب" + alone);
        } else if (std::string("LNPS").find(category[0]) != std::string::npos &&
                   std::ranges::find(blank, codePoint) == blank.end()) {
            right = shown;
        }
        if (!right) wrong.push_back(code + " " + category);
    }
    EXPECT_THAT(wrong, testing::IsEmpty());
}

}  // namespace
}  // namespace protocol
