#include "protocol/text_rules.h"

#include <algorithm>
#include <optional>

#include "protocol/backend.h"
#include "protocol/unicode_ranges.h"

namespace protocol {
namespace {

constexpr std::size_t kMaxDeviceIdBytes = 128;

// The four lengths of a UTF-8 sequence, told apart by the top bits of the first byte.
struct SequenceForm {
    unsigned mask;
    unsigned mark;
    std::size_t length;
    char32_t lowest;
};

constexpr SequenceForm kSequenceForms[] = {
    {0x80, 0x00, 1, 0x0},
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

std::optional<char32_t> ConsumeCodePoint(std::string_view& text) {
    const unsigned first = static_cast<unsigned char>(text.front());
    for (const SequenceForm& form : kSequenceForms) {
        if ((first & form.mask) != form.mark || text.size() < form.length) continue;
        char32_t codePoint = first & ~form.mask;
        for (const char c : text.substr(1, form.length - 1)) {
            const unsigned byte = static_cast<unsigned char>(c);
            if ((byte & 0xC0) != 0x80) return std::nullopt;
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        text.remove_prefix(form.length);
        if (codePoint >= form.lowest) return codePoint;
        break;
    }
    return std::nullopt;
}

// Direction overrides and isolates would turn around whatever text follows them on the screen, the
// names beside them too. Arabic and mixed text read right without them.
bool IsDirectionControl(char32_t codePoint) {
    return (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

// Marks that steer the direction of the neutral characters beside them. A name is shown among
// other texts, whose order they would change.
bool IsDirectionMark(char32_t codePoint) {
    return codePoint == 0x200E || codePoint == 0x200F || codePoint == 0x061C;
}

// Spaces, and characters that draw nothing, from which a name could be made that shows as blank;
// format characters and noncharacters besides.
constexpr CodePointRange kInvisible[] = {
    {0x0020, 0x0020},   {0x00A0, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F},   {0x061C, 0x061C},
    {0x115F, 0x1160},   {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180E},   {0x2000, 0x200F},
    {0x2028, 0x202F},   {0x205F, 0x206F}, {0x2800, 0x2800}, {0x3000, 0x3000},   {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0x1D159, 0x1D159}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};

bool IsVisible(char32_t codePoint) {
    return !IsFormatCharacter(codePoint) && !IsNoncharacter(codePoint) &&
           std::ranges::none_of(kInvisible, [codePoint](const CodePointRange& range) {
               return codePoint >= range.first && codePoint <= range.last;
           });
}

// A mark shows only on the character before it, and a name of marks alone on whatever precedes
// the name on the screen.
bool IsVisibleBase(char32_t codePoint) {
    return IsVisible(codePoint) && !IsCombiningMark(codePoint);
}

bool IsPrintable(char32_t codePoint) {
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return !control && !surrogate && !IsDirectionControl(codePoint) && codePoint <= 0x10FFFF;
}

}  // namespace

bool IsPlainText(std::string_view text, std::size_t maxCharacters) {
    for (std::size_t count = 1; !text.empty(); ++count) {
        const std::optional<char32_t> codePoint = ConsumeCodePoint(text);
        if (!codePoint || !IsPrintable(*codePoint) || count > maxCharacters) return false;
    }
    return true;
}

bool IsDisplayName(std::string_view name) {
    if (!IsPlainText(name, kMaxDisplayNameCharacters)) return false;
    bool visible = false;
    while (!name.empty()) {
        const char32_t codePoint = *ConsumeCodePoint(name);
        if (IsDirectionMark(codePoint)) return false;
        visible = visible || IsVisibleBase(codePoint);
    }
    return visible;
}

bool IsAvatarUrl(std::string_view url) {
    const bool known =
        url.starts_with('/') || url.starts_with("http://") || url.starts_with("https://");
    return known && url.size() <= kMaxAvatarUrlBytes &&
           std::ranges::all_of(url, [](char c) { return c > ' ' && c <= '~'; });
}

bool IsDeviceId(std::string_view deviceId) {
    return !deviceId.empty() && deviceId.size() <= kMaxDeviceIdBytes;
}

}  // namespace protocol
