#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The chat service. A channel exists only inside a room of the realtime service, so a line reaches
// nobody but the members of its sender's room.
namespace protocol {

inline constexpr std::size_t kMaxChatLineBytes = 256;

enum class ChatType : std::uint8_t {
    EnterChat = 1,
    FollowChannel = 2,
    PostLine = 3,

    ChatEntered = 128,
    ChatLine = 129,
};

// A wrong token ends the connection.
struct EnterChat {
    static constexpr auto kType = ChatType::EnterChat;
    std::string username;
    std::string token;
};

// Takes the place of the channel that was followed before.
struct FollowChannel {
    static constexpr auto kType = ChatType::FollowChannel;
    std::string channel;
};

struct PostLine {
    static constexpr auto kType = ChatType::PostLine;
    std::string channel;
    std::string text;
};

struct ChatEntered {
    static constexpr auto kType = ChatType::ChatEntered;
};

struct ChatLine {
    static constexpr auto kType = ChatType::ChatLine;
    std::string sender;
    std::string text;
};

}  // namespace protocol
