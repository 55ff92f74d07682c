/*
 * Turns table chat messages into text and back, and breaks phrases into short lines; Split serves
 * both.
 */
#include "shell/table_chat.h"

#include <vector>

#include "services/player/numbers.h"

namespace baloot {
namespace {

constexpr std::size_t kWordsInLine = 3;

// Keeps empty parts, so "a::b" gives three. The parts are views and must not outlive the text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (auto end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator)) {
        parts.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    parts.push_back(text);
    return parts;
}

}  // namespace

std::optional<TableChatMessage> TableChatMessage::Parse(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, ':');
    if (parts.size() < 2) return std::nullopt;
    // The cast accepts whatever number arrives, so the type is checked afterwards: "1:17" is emoji
    // 17, "2:3" is refused. Parts after the second are ignored.
    const auto type = static_cast<MessageType>(ParseInt(parts[0]).value_or(0));
    const int index = ParseInt(parts[1]).value_or(0);
    if ((type != MessageType::CHAT && type != MessageType::EMOJI) || index < 0) return std::nullopt;
    return TableChatMessage{type, index};
}

std::string TableChatMessage::ToString() const {
    return std::to_string(static_cast<int>(type)) + ":" + std::to_string(index);
}

std::string FormatMessage(const std::string& msg) {
    const std::vector<std::string_view> words = Split(msg, ' ');
    if (words.size() <= kWordsInLine) return msg;
    std::string lines;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The break goes before the third word, the sixth and so on: "a b c d e" becomes "a b "
        // and "c d e ", trailing spaces included.
        if ((i + 1) % kWordsInLine == 0) lines += '\n';
        lines.append(words[i]).push_back(' ');
    }
    return lines;
}

}  // namespace baloot
