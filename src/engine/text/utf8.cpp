/*
 * Converts between UTF-8 and code points through one table of sequence forms. Decoding takes one
 * character at a time off the front of the text, and counting and cutting rest on that same step,
 * so they agree on where a character ends even in malformed text. Encoding searches the table from
 * the longest form down.
 */
#include "engine/text/utf8.h"

#include <array>

namespace engine {
namespace {

constexpr unsigned kTrailMark = 0x80;
constexpr unsigned kTrailPayload = 0x3F;
constexpr int kTrailBits = 6;

// The sequences of one to four bytes.
struct Form {
    unsigned leadMark;
    unsigned leadPayload;
    char32_t smallest;
};
// A form's index is its number of trail bytes, so the order matters in both directions.
constexpr std::array<Form, 4> kForms{
    {{0x00, 0x7F, 0}, {0xC0, 0x1F, 0x80}, {0xE0, 0x0F, 0x800}, {0xF0, 0x07, 0x10000}}};

bool IsCharacter(char32_t value) {
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

struct Decoded {
    char32_t character = kReplacementMark;
    std::size_t bytes = 1;
};

Decoded DecodeFirst(std::string_view text) {
    const unsigned lead = static_cast<unsigned char>(text.front());
    std::size_t trails = 0;
    for (const Form& form : kForms) {
        // 0xE2 with its payload bits cleared is 0xE0, the third form, so two trails follow. A
        // stray 0x80 matches no form and leaves `trails` at four.
        if ((lead & ~form.leadPayload) == form.leadMark) break;
        ++trails;
    }
    if (trails == kForms.size() || trails >= text.size()) return {};

    char32_t value = lead & kForms[trails].leadPayload;
    for (const char byte : text.substr(1, trails)) {
        const unsigned trail = static_cast<unsigned char>(byte);
        if ((trail & ~kTrailPayload) != kTrailMark) return {};
        value = (value << kTrailBits) | (trail & kTrailPayload);
    }
    // Refuses overlong forms: 0xC0 0x80 gives 0, below the 0x80 that two bytes start from.
    if (value < kForms[trails].smallest || !IsCharacter(value)) return {};
    return {value, trails + 1};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    while (!text.empty()) {
        const Decoded first = DecodeFirst(text);
        characters.push_back(first.character);
        text.remove_prefix(first.bytes);
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string bytes;
    for (char32_t character : text) {
        if (!IsCharacter(character)) character = kReplacementMark;
        std::size_t trails = kForms.size() - 1;
        while (character < kForms[trails].smallest) --trails;
        // U+20AC has two trails: shifts by 12, 6 and 0 give 0xE2, 0x82 and 0xAC.
        const auto bitsBefore = [character](std::size_t later) {
            return character >> (kTrailBits * later);
        };
        bytes.push_back(static_cast<char>(kForms[trails].leadMark | bitsBefore(trails)));
        while (trails-- > 0) {
            bytes.push_back(static_cast<char>(kTrailMark | (bitsBefore(trails) & kTrailPayload)));
        }
    }
    return bytes;
}

std::size_t CountCharacters(std::string_view text) {
    return DecodeUtf8(text).size();
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (; count > 0 && end < text.size(); --count) end += DecodeFirst(text.substr(end)).bytes;
    return std::string(text.substr(0, end));
}

}  // namespace engine
