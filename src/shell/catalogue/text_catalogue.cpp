/*
 * Parses the language files into tables and then checks, shapes and fills in their texts. A file
 * holds headings such as [UI], entries such as "12 = text", empty lines, and comment lines that
 * start with '#'. Each call of Read fills one language's half of the pairs, so CheckComplete gives
 * a full answer only after both languages are read. FixArabic replaces the Arabic texts in place.
 */
#include "shell/catalogue/text_catalogue.h"

#include <fmt/core.h>

#include <array>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include "engine/text/arabic.h"

namespace baloot {
namespace {

// Serves both a catalogue that may be changed and one that may not.
template <class Entries, class Catalogue>
std::map<std::string_view, Entries*> TablesOf(Catalogue& texts) {
    // These names are the headings that Read accepts. The pointers lead into the given catalogue
    // and must not outlive it.
    return {{"CHAT", &texts.CHAT_TEXTS},       {"BID", &texts.BID_TEXTS},
            {"UI", &texts.UI_TEXTS},           {"SETTINGS", &texts.SETTINGS_TEXTS},
            {"PROFILE", &texts.PROFILE_TEXTS}, {"SCORE", &texts.SCORE_TEXTS},
            {"IAP", &texts.IAP_TEXTS},         {"MESSAGE", &texts.MESSAGE_TEXTS}};
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a value that itself contains `from` is not
    // replaced again. `from` must not be empty, or the loop would not end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

bool ReadEntry(TextEntries& table, TextCatalogue::Language language, std::string_view line) {
    constexpr std::string_view kSeparator = " = ";
    int index = 0;
    const auto [end, error] = std::from_chars(line.begin(), line.end(), index);
    const std::string_view rest(end, line.end());
    // Tested before the table is touched, so a line that is refused leaves no entry behind.
    if (error != std::errc() || !rest.starts_with(kSeparator)) return false;
    // The plain map's operator[] adds a missing pair, where TextTable's own would throw. If an
    // index comes twice for one language, the later text wins.
    TextPair& pair = table[index];
    std::string& text = language == TextCatalogue::Language::English ? pair.english : pair.arabic;
    text = ReplaceAll(std::string(rest.substr(kSeparator.size())), "\\n", "\n");
    return true;
}

}  // namespace

void TextCatalogue::Read(Language language, std::string_view content) {
    const auto tables = TablesOf<TextEntries>(*this);
    TextEntries* table = nullptr;
    std::istringstream lines{std::string(content)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line.starts_with('#')) continue;
        // For "[UI]" this cuts out "UI". The line is not empty here, so position 1 is allowed; for
        // a single character the length wraps to a huge number, which substr clips to an empty
        // name.
        const auto named = tables.find(line.substr(1, line.size() - 2));
        if (line.starts_with('[') && line.ends_with(']') && named != tables.end()) {
            // Later entries go to this table until the next heading. An unknown heading falls
            // through to ReadEntry, which refuses it because it does not start with a number.
            table = named->second;
        } else if (table == nullptr || !ReadEntry(*table, language, line)) {
            throw std::runtime_error(fmt::format("line {} is not understood", number));
        }
    }
}

// An entry that only the other language has is one that this language lacks.
void TextCatalogue::CheckComplete(Language language) const {
    for (const auto& [name, table] : Tables()) {
        if (table->empty()) throw std::runtime_error(fmt::format("table {} is missing", name));
        for (const auto& [index, pair] : *table) {
            // An entry that is written with nothing behind the separator counts as missing too.
            if (!pair.In(language == Language::English).empty()) continue;
            throw std::runtime_error(fmt::format("entry {} of table {} is missing", index, name));
        }
    }
}

void TextCatalogue::FixArabic() {
    for (const auto& [name, table] : TablesOf<TextEntries>(*this)) {
        for (auto& [index, pair] : *table) pair.arabic = engine::ShapeArabic(pair.arabic);
    }
}

std::map<std::string_view, const TextEntries*> TextCatalogue::Tables() const {
    return TablesOf<const TextEntries>(*this);
}

TextPair TextPair::Filled(std::string_view value) const {
    return {FillPlaceholder(english, value), FillPlaceholder(arabic, value)};
}

std::string FillPlaceholder(std::string text, int number) {
    // The number is now a string, so this calls the overload below and not itself.
    return FillPlaceholder(std::move(text), std::to_string(number));
}

std::string FillPlaceholder(std::string text, std::string_view value) {
    return ReplaceAll(std::move(text), "{0}", value);
}

}  // namespace baloot
