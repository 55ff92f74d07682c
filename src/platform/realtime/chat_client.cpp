#include "platform/realtime/chat_client.h"

#include <utility>

#include "protocol/chat.h"
#include "protocol/codec.h"

namespace platform {

ChatClient::ChatClient(Transport& transport)
    : link(transport, protocol::kChatPath,
           {.message = [this](std::string_view message) { Receive(message); },
            .closed = [](std::string_view) {}}) {}

void ChatClient::Connect(const Credentials& credentials) {
    link.Connect();
    link.Send(protocol::Encode(protocol::EnterChat{credentials.userId, credentials.token}));
}

void ChatClient::Follow(std::string channel) {
    link.Send(protocol::Encode(protocol::FollowChannel{std::move(channel)}));
}

void ChatClient::Post(std::string channel, std::string text) {
    link.Send(protocol::Encode(protocol::PostLine{std::move(channel), std::move(text)}));
}

void ChatClient::Receive(std::string_view message) {
    if (const auto line = protocol::Decode<protocol::ChatLine>(message)) {
        onLine.Raise(line->sender, line->text);
    } else if (protocol::Decode<protocol::ChatEntered>(message)) {
        onConnected.Raise();
    } else {
        Disconnect();
    }
}

}  // namespace platform
