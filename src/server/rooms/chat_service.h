#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>

#include "protocol/chat.h"
#include "server/config.h"
#include "server/ledger/rate_limiter.h"
#include "server/service.h"

namespace server {

class RoomService;

// The chat service. The host and the rooms must outlive it. What a reader may post is limited by
// `lineRate`, in bytes, as the notices of the rooms are; beyond it, its connection is closed.
class ChatService final : public Service {
public:
    ChatService(ServiceHost& host, const RoomService& rooms, Rate lineRate)
        : host(host), rooms(rooms), lineRate(lineRate) {}

    // Its messages are paced by the limits of a connection and of the lines instead.
    double CostOf(std::string_view /*message*/) const override { return 0; }
    void OnMessage(ConnectionId connection, std::string_view message) override;
    void OnClose(ConnectionId connection) override;

private:
    struct Reader {
        ConnectionId connection = 0;
        std::string channel;
        RateLimiter lines;
        std::chrono::milliseconds lastLine{};
    };

    // Once the token is found good, Enter lets the player read and post.
    void Admit(ConnectionId connection, const protocol::EnterChat& request);
    void Enter(ConnectionId connection, const std::string& playerId);
    void Handle(const std::string& playerId, protocol::FollowChannel request);
    void Handle(const std::string& playerId, protocol::PostLine request);

    ServiceHost& host;
    const RoomService& rooms;
    Rate lineRate;
    std::map<ConnectionId, std::string> playerOf;
    std::map<std::string, Reader> readers;
};

}  // namespace server
