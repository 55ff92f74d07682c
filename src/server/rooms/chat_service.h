#pragma once

#include <map>
#include <string>
#include <string_view>

#include "protocol/chat.h"
#include "server/service.h"

namespace server {

class RoomService;

// The chat service. The host and the rooms must outlive it.
class ChatService final : public Service {
public:
    ChatService(ServiceHost& host, const RoomService& rooms) : host(host), rooms(rooms) {}

    void OnMessage(ConnectionId connection, std::string_view message) override;
    void OnClose(ConnectionId connection) override;

private:
    struct Reader {
        ConnectionId connection = 0;
        std::string channel;
    };

    void Admit(ConnectionId connection, const protocol::EnterChat& request);
    void Handle(const std::string& playerId, protocol::FollowChannel request);
    void Handle(const std::string& playerId, protocol::PostLine request);

    ServiceHost& host;
    const RoomService& rooms;
    std::map<ConnectionId, std::string> playerOf;
    std::map<std::string, Reader> readers;
};

}  // namespace server
