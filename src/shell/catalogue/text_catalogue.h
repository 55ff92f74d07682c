#pragma once

#include <map>
#include <string>
#include <string_view>

#include "shell/catalogue/text_indexes.h"

namespace baloot {

struct TextPair {
    std::string english;
    std::string arabic;

    const std::string& In(bool inEnglish) const { return inEnglish ? english : arabic; }
    // Both texts with the value in the place of "{0}".
    TextPair Filled(std::string_view value) const;
};

// The entries of one table in both languages. Indexes that nothing shows have no entry.
using TextEntries = std::map<int, TextPair>;

template <class Index>
struct TextTable : TextEntries {
    // Throws std::out_of_range when there is no such entry.
    const TextPair& operator[](Index index) const { return at(static_cast<int>(index)); }
};

// Every translated text of the game.
struct TextCatalogue {
    enum class Language { English, Arabic };

    // Takes in the content of one language's file. Throws std::runtime_error, naming the line.
    void Read(Language language, std::string_view content);
    // Throws std::runtime_error when an entry in use is missing in that language.
    void CheckComplete(Language language) const;
    // Shapes the Arabic entries for display. They stay in reading order.
    void FixArabic();

    const TextPair& Texts(ChatText index) const { return CHAT_TEXTS[index]; }
    const TextPair& Texts(BidText index) const { return BID_TEXTS[index]; }
    const TextPair& Texts(UiText index) const { return UI_TEXTS[index]; }
    const TextPair& Texts(SettingsText index) const { return SETTINGS_TEXTS[index]; }
    const TextPair& Texts(ProfileText index) const { return PROFILE_TEXTS[index]; }
    const TextPair& Texts(ScoreText index) const { return SCORE_TEXTS[index]; }
    const TextPair& Texts(IapText index) const { return IAP_TEXTS[index]; }
    const TextPair& Texts(MessageText index) const { return MESSAGE_TEXTS[index]; }

    // The eight tables by the names they have in the files.
    std::map<std::string_view, const TextEntries*> Tables() const;

    TextTable<ChatText> CHAT_TEXTS;
    TextTable<BidText> BID_TEXTS;
    TextTable<UiText> UI_TEXTS;
    TextTable<SettingsText> SETTINGS_TEXTS;
    TextTable<ProfileText> PROFILE_TEXTS;
    TextTable<ScoreText> SCORE_TEXTS;
    TextTable<IapText> IAP_TEXTS;
    TextTable<MessageText> MESSAGE_TEXTS;
};

// Puts the number or the value in the place of "{0}".
std::string FillPlaceholder(std::string text, int number);
std::string FillPlaceholder(std::string text, std::string_view value);

}  // namespace baloot
