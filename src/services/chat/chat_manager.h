#pragma once

#include <optional>
#include <string>

#include "core/foundations/persistent.h"
#include "platform/realtime/chat_client.h"

namespace baloot {

// Carries the table chat of an online game. It does not read the texts. A lost connection is not
// reported; the next game start or rejoin connects again. The device must provide a ChatClient.
class ChatManager final : public Persistent<ChatManager> {
public:
    using Persistent::Persistent;

    // With the sender's backend id and the text. The user's own messages come back too.
    engine::Event<const std::string&, const std::string&> onMsgRecievedListener;

    void Connect(const std::string& backendId, const std::string& token);
    void SetChatChannel(const std::string& channel);
    void SendChatMessage(const std::string& inputLine);

private:
    void OnEnabled() override;

    platform::ChatClient& chatClient = Use<platform::ChatClient>();
    std::optional<platform::Credentials> credentials;
    std::string channelName;
};

}  // namespace baloot
