/*
 * Lets a player into the chat after a token check and passes posted lines to room mates who follow
 * the same channel. The first message has to be EnterChat; once Enter has run, only FollowChannel
 * and PostLine are understood. The maps playerOf and readers mirror each other, so Enter and
 * OnClose change both together.
 */
#include "server/rooms/chat_service.h"

#include <utility>

#include "protocol/codec.h"
#include "protocol/text_rules.h"
#include "server/rooms/room_service.h"

namespace server {

void ChatService::OnMessage(ConnectionId connection, std::string_view message) {
    using namespace protocol;
    const auto player = playerOf.find(connection);
    const bool understood =
        player == playerOf.end()
            ? Dispatch<EnterChat>(message, [&](const auto& request) { Admit(connection, request); })
            : Dispatch<FollowChannel, PostLine>(
                  message, [&](auto request) { Handle(player->second, std::move(request)); });
    if (!understood) host.Close(connection);
}

void ChatService::OnClose(ConnectionId connection) {
    // A connection that never entered has no entry, and closing it changes nothing.
    const auto player = playerOf.extract(connection);
    if (!player.empty()) readers.erase(player.mapped());
}

void ChatService::Admit(ConnectionId connection, const protocol::EnterChat& request) {
    host.VerifyRealtimeToken(connection, request.username, request.token,
                             [this, connection, playerId = request.username](bool valid) {
                                 if (!valid) return host.Close(connection);
                                 Enter(connection, playerId);
                             });
}

void ChatService::Enter(ConnectionId connection, const std::string& playerId) {
    if (const auto found = readers.find(playerId); found != readers.end()) {
        const ConnectionId replaced = found->second.connection;
        host.Close(replaced);
        // Removes the old entries now. A later OnClose for the replaced connection finds nothing
        // and so cannot remove the new reader.
        OnClose(replaced);
    }
    host.SignedIn(connection, playerId);
    playerOf[connection] = playerId;
    readers[playerId] = {.connection = connection};
    host.Send(connection, protocol::Encode(protocol::ChatEntered{}));
}

void ChatService::Handle(const std::string& playerId, protocol::FollowChannel request) {
    Reader& reader = readers.at(playerId);
    if (request.channel.size() > protocol::kMaxNameBytes) return host.Close(reader.connection);
    // An empty name follows no channel, since PostLine refuses an empty one.
    reader.channel = std::move(request.channel);
}

void ChatService::Handle(const std::string& playerId, protocol::PostLine request) {
    Reader& sender = readers.at(playerId);
    if (request.channel.empty() || request.text.size() > protocol::kMaxChatLineBytes ||
        !protocol::IsPlainText(request.text, protocol::kMaxChatLineBytes)) {
        return host.Close(sender.connection);
    }
    const std::string line =
        protocol::Encode(protocol::ChatLine{playerId, std::move(request.text)});
    const std::chrono::milliseconds now = host.Now();
    // The time of this line is stored even if the line is then refused.
    const std::chrono::milliseconds elapsed = now - std::exchange(sender.lastLine, now);
    // The cost is the encoded line, with the player's name, and not just the text.
    if (!sender.lines.Admit(lineRate, elapsed, static_cast<double>(line.size()))) {
        return host.Close(sender.connection);
    }
    for (const std::string& mate : rooms.RoomMates(playerId)) {
        const auto reader = readers.find(mate);
        // Room mates who are not in the chat, or follow another channel, are passed over.
        if (reader != readers.end() && reader->second.channel == request.channel) {
            host.Send(reader->second.connection, line);
        }
    }
}

}  // namespace server
