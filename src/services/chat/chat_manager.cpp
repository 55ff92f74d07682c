/*
 * Keeps the chat on the channel of the current game. Credentials and channel can arrive in either
 * order: each is remembered, and onConnected follows the channel once both are there.
 */
#include "services/chat/chat_manager.h"

#include "services/online/network_manager.h"

namespace baloot {

void ChatManager::Connect(const std::string& backendId, const std::string& token) {
    credentials = {.userId = backendId, .token = token};
    chatClient.Connect(*credentials);
}

void ChatManager::SetChatChannel(const std::string& channel) {
    channelName = channel;
    // While disconnected, Follow is left to the onConnected listener. Without credentials the name
    // just waits for Connect.
    if (!chatClient.IsDisconnected()) {
        chatClient.Follow(channelName);
    } else if (credentials) {
        chatClient.Connect(*credentials);
    }
}

void ChatManager::SendChatMessage(const std::string& inputLine) {
    // Drops empty lines, and lines written before a channel is known.
    if (!inputLine.empty() && !channelName.empty()) chatClient.Post(channelName, inputLine);
}

void ChatManager::OnEnabled() {
    Listen(NetworkManager::Instance(GetRuntime()).onChatChannelListener,
           &ChatManager::SetChatChannel);
    Listen(chatClient.onConnected, [this] {
        if (!channelName.empty()) chatClient.Follow(channelName);
    });
    Listen(chatClient.onLine, [this](const std::string& sender, const std::string& msg) {
        onMsgRecievedListener.Raise(sender, msg);
    });
}

}  // namespace baloot
