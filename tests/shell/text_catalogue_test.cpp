/*
 * Checks the game's real texts, then the reader that loads them. The first two tests walk every
 * entry of the catalogue's tables, comparing the English and Arabic of a pair with each other,
 * with the font and with the score sheet. The last one feeds the reader broken content and expects
 * errors that name the place.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>

#include "engine/text/utf8.h"
#include "shell/catalogue/text_catalogue.h"
#include "sim/device.h"

namespace baloot {
namespace {

using Language = TextCatalogue::Language;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(TextCatalogue, BothLanguagesAgreeAndEveryCharacterHasAGlyph) {
    Catalogue catalogue = sim::GameCatalogue();
    // Comes before the walk, so that the glyphs are looked up for the Arabic as this call leaves
    // it.
    catalogue.FixArabic();
    const engine::Font& font = catalogue.fonts.front();
    // Stands for what the font answers when it lacks a character; a text's character that gets the
    // same glyph counts as missing.
    const engine::Glyph missing = font.Find(U'\U0010FFFD');
    for (const auto& [name, table] : catalogue.Tables()) {
        for (const auto& [index, pair] : *table) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(index));
            EXPECT_NE(pair.english, pair.arabic);
            // Filling leaves a text without a placeholder as it was, so the two sides agree when
            // both languages have one or neither has.
            EXPECT_EQ(FillPlaceholder(pair.english, 1) == pair.english,
                      FillPlaceholder(pair.arabic, 1) == pair.arabic);
            for (const char32_t character : engine::DecodeUtf8(pair.english + pair.arabic)) {
                EXPECT_TRUE(character == U'\n' || font.Find(character) != missing) << +character;
            }
        }
    }
}

// A score-sheet label means one thing: any other text that reads the same in Arabic says the same
// in English.
TEST(TextCatalogue, NoTextBorrowsAScoreSheetLabelOfAnotherMeaning) {
    const auto lower = [](std::string text) {
        // Taken as unsigned, since std::tolower is undefined for the negative values that a plain
        // char can hold.
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    const TextCatalogue& texts = sim::GameCatalogue();
    for (const auto& [name, table] : texts.Tables()) {
        // Tables are told apart by address, which works because the loop and the member belong to
        // the same catalogue.
        if (table == &texts.SCORE_TEXTS) continue;
        for (const auto& [index, pair] : *table) {
            for (const auto& [label, score] : texts.SCORE_TEXTS) {
                EXPECT_TRUE(pair.arabic != score.arabic ||
                            lower(pair.english) == lower(score.english))
                    << name << " " << index << " reads like score label " << label;
            }
        }
    }
}

TEST(TextCatalogue, DamagedFilesAreRefusedWithThePlace) {
    for (const char* content : {"[UI]\nOK", "[UI]\n1 OK", "\n1 = OK", "[UI]\n[SHOP]"}) {
        EXPECT_THAT([&] { TextCatalogue().Read(Language::English, content); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("line 2")))
            << content;
    }
    TextCatalogue texts = sim::GameCatalogue();
    // Adds an English entry to this test's own copy, leaving 99 without an Arabic form for the
    // check to find.
    texts.Read(Language::English, "[UI]\n99 = Untranslated");
    EXPECT_THAT([&] { texts.CheckComplete(Language::Arabic); },
                ThrowsMessage<std::runtime_error>(HasSubstr("entry 99 of table UI")));
}

}  // namespace
}  // namespace baloot
