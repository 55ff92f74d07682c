/*
 * Follows text from raw bytes to placed glyphs: decoding UTF-8, joining Arabic letters, putting
 * mixed lines into display order, and fitting lines into a box. Arabic expectations are built by
 * shaping a word and reversing it, because shaped text stays in reading order until it is
 * displayed. Layout sums use a font without faces, whose fixed widths can be worked out by hand;
 * tests that depend on real glyphs load the game's fonts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/text/arabic.h"
#include "engine/text/direction.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// A shaped Arabic word as it is seen from left to right.
std::string Seen(std::string_view word) {
    std::u32string letters = ShapeArabic(DecodeUtf8(word));
    std::ranges::reverse(letters);
    return EncodeUtf8(letters);
}

// The direction is judged from the characters as given, before shaping, since shaping replaces
// them with other code points.
std::string Displayed(const std::string& text) {
    const std::u32string characters = DecodeUtf8(text);
    return EncodeUtf8(InDisplayOrder(ShapeArabic(characters), RunsRightToLeft(characters)));
}

TEST(Utf8, EveryBrokenByteBecomesOneMark) {
    // The broken cases are a sequence cut off at the end, one interrupted by a letter, an overlong
    // slash, a surrogate, a value above U+10FFFF and a byte that UTF-8 never uses. Decoding goes
    // on at the very next byte, so the z is kept.
    const std::pair<std::string, std::u32string> kCases[] = {
        {"aبc♠😀", U"aبc♠😀"},
        {"a\xD8", U"a\uFFFD"},
        {"\xE2\x99z", U"\uFFFD\uFFFDz"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xFF", U"\uFFFD"},
    };
    for (const auto& [bytes, characters] : kCases) EXPECT_EQ(DecodeUtf8(bytes), characters);
    EXPECT_EQ(EncodeUtf8(U"aبc♠😀"), "aبc♠😀");
    // The limit counts characters, not bytes: these three letters take six bytes.
    EXPECT_EQ(FirstCharacters("عبدالله", 3), "عبد");
    EXPECT_EQ(FirstCharacters("ab", 3), "ab");
}

TEST(Arabic, ShapingJoinsLettersAndKeepsReadingOrder) {
    // In the first word the last letter stands alone because the one before it does not join
    // forwards. In the second, lam and alef merge into one character. Vowel marks are dropped and
    // Arabic digits become Western ones.
    const std::pair<std::string, std::string> kCases[] = {
        {"بلوت", "\uFE91\uFEE0\uFEEE\uFE95"},
        {"سلام", "\uFEB3\uFEFC\uFEE1"},
        {"بَسْ", "\uFE91\uFEB2"},
        {"{0} ٤٢", "{0} 42"},
        {"\u064E", ""},
    };
    for (const auto& [plain, shaped] : kCases) {
        EXPECT_EQ(ShapeArabic(plain), shaped);
        // Shaping twice must change nothing, because texts may arrive already shaped, as in the
        // tests below.
        EXPECT_EQ(ShapeArabic(shaped), shaped);
    }
}

TEST(Arabic, MixedLinesReadRight) {
    const std::string won = ShapeArabic("ربح");
    // Numbers keep their inner order, sign and brackets while they move to the left of the Arabic
    // word. The first word alone does not settle the direction: "Sam" before shaped Arabic still
    // runs right to left, but plain Arabic before "won" runs left to right.
    const std::pair<std::string, std::string> kCases[] = {
        {won + " 250", "250 " + Seen("ربح")},
        {won + " -25", "-25 " + Seen("ربح")},
        {won + " 10-20 5%", "5% 10-20 " + Seen("ربح")},
        {won + " 01:02:03", "01:02:03 " + Seen("ربح")},
        {won + " (3)", "(3) " + Seen("ربح")},
        {"Sam " + won, Seen("ربح") + " Sam"},
        {"سعد won", Seen("سعد") + " won"},
        {"أبو سعد", Seen("سعد") + " " + Seen("أبو")},
        {ShapeArabic("لهم\t\tلنا"), Seen("لهم") + "\t\t" + Seen("لنا")},
    };
    for (const auto& [text, seen] : kCases) EXPECT_EQ(Displayed(text), seen) << text;
}

TEST(TextLayout, WrappedArabicStartsAtTheTopRight) {
    const Font font = ui::GameFont();
    const std::u32string shaped = ShapeArabic(std::u32string(U"حكم ثاني"));
    const TextLayout layout = MeasuredText(EncodeUtf8(shaped), font).Fit({120, 200, 50});
    ASSERT_EQ(layout.lineCount, 2);

    const auto first = std::ranges::find(layout.glyphs, font.Find(shaped[0]), &PlacedGlyph::glyph);
    ASSERT_NE(first, layout.glyphs.end());
    for (const PlacedGlyph& other : layout.glyphs) {
        // A larger y is higher up, so the first letter read must be on the top line with no glyph
        // further right.
        EXPECT_TRUE(other.y < first->y || (other.y == first->y && other.x <= first->x));
    }
}

// The empty font gives every character half an em.
TEST(TextLayout, WrapsShrinksAndTruncates) {
    struct Case {
        const char* text;
        TextBox box;
        float size;
        int lines;
        std::size_t glyphs;
    };
    constexpr auto kCentre = TextAlign::Centre;
    const Case kCases[] = {
        {"aaaa bbbb", {90, 100, 20}, 20, 1, 8},
        {"aaaa bbbb", {89, 100, 20}, 20, 2, 8},
        {"aa \n\nbb ", {200, 100, 20}, 20, 3, 4},
        {"aaaaaaaa", {30, 100, 20}, 20, 3, 8},
        {"aaaa bbbb cccc", {50, 50, 20}, 20, 2, 8},
        {"aaaa", {100, 5, 20}, 20, 1, 4},
        {"a\u202Eb\x01", {100, 50, 20}, 20, 1, 2},
        {"aa", {500, 46, 60, kCentre, true}, 40, 1, 2},
        {"aaaaaaaa", {100, 200, 60, kCentre, true}, 25, 1, 8},
        {"aaaa bbbb", {100, 92, 60, kCentre, true}, 40, 2, 8},
        {"aaaa", {0, 0, 60, kCentre, true}, kSmallestFittedSize, 1, 1},
    };
    for (const Case& each : kCases) {
        SCOPED_TRACE(each.text);
        const TextLayout layout = MeasuredText(each.text, Font()).Fit(each.box);
        EXPECT_EQ(layout.fontSize, each.size);
        EXPECT_EQ(layout.lineCount, each.lines);
        EXPECT_EQ(layout.glyphs.size(), each.glyphs);
    }
}

TEST(TextLayout, AlignsWithoutTrailingBlanks) {
    const MeasuredText text("ab  ", Font());
    // Without the blanks the text is 20 wide, so in a box from -50 to 50 it starts at -50, -10 or
    // 30.
    EXPECT_EQ(text.Fit({100, 50, 20, TextAlign::Left}).glyphs.front().x, -50);
    EXPECT_EQ(text.Fit({100, 50, 20, TextAlign::Centre}).glyphs.front().x, -10);
    EXPECT_EQ(text.Fit({100, 50, 20, TextAlign::Right}).glyphs.front().x, 30);
}

TEST(Font, FallsBackAlongItsChainFromSeveralThreads) {
    const Font font = ui::GameFont();
    const auto check = [&font] {
        // Face numbers follow the order of the files in GameFont. A character that no face has
        // gets the replacement mark's glyph.
        EXPECT_EQ(font.Find(U'\uFE91').face, 0);
        EXPECT_EQ(font.Find(U'A').face, 1);
        EXPECT_EQ(font.Find(U'♠').face, 2);
        EXPECT_EQ(font.Find(U'字'), font.Find(kReplacementMark));
        EXPECT_GT(font.Render(font.Find(kReplacementMark), 40, 0).width, 10);
    };
    // Declared after the font and the check, so it is joined before either is destroyed, even if
    // an assertion fails.
    const std::jthread other(check);
    check();
}

}  // namespace
}  // namespace engine
