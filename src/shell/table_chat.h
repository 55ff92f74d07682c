#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace baloot {

enum class MessageType { CHAT, EMOJI };

// What players say at the table: a phrase or an emoji, by its place in the catalogue. It travels as
// the two numbers with a colon between them, such as "1:17".
struct TableChatMessage {
    MessageType type = MessageType::CHAT;
    int index = 0;

    // Nothing for a text without a colon, an unknown type or a negative index. A part that is no
    // number counts as 0. Whether the catalogue has the index is the caller's to check.
    static std::optional<TableChatMessage> Parse(std::string_view text);
    std::string ToString() const;

    bool operator==(const TableChatMessage&) const = default;
};

// Breaks a phrase of more than three words into lines: two words, and then three at a time.
std::string FormatMessage(const std::string& msg);

}  // namespace baloot
