#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/net/transport.h"
#include "server/server.h"

namespace sim {

class Network;
class NetworkPort;

// One simulated connection: a queue each way, whose entries arrive after the port's delay.
class Pipe final : public server::Peer {
public:
    Pipe(const Network& network, const NetworkPort& port, std::string_view path);

    // The device's end.
    void SendFromDevice(std::string message);
    void CloseFromDevice();
    std::optional<platform::SocketEvent> NextEvent();

    // The server's end.
    void Send(std::string_view message) override;
    void Close() override;
    // Hands over what has arrived; without a server, the connection is refused.
    void DeliverTo(server::Server* server);

    // Loses what is in flight, and tells both ends or neither. Nothing passes afterwards.
    void Break(bool noticed);

    bool Uses(const NetworkPort& other) const { return &port == &other; }
    const std::string& Path() const { return path; }
    // Whether the server has nothing more to do with it.
    bool IsSpent() const { return !connection && toServer.empty(); }

private:
    using Kind = platform::SocketEvent::Kind;

    struct Packet {
        double arrival;
        platform::SocketEvent event;
    };
    using Queue = std::deque<Packet>;

    void Put(Queue& queue, Kind kind, std::string data = {});
    std::optional<platform::SocketEvent> Take(Queue& queue);
    void Connect(server::Server* server, std::string_view path);

    const Network& network;
    const NetworkPort& port;
    std::string path;
    Queue toServer;
    Queue toDevice;
    std::optional<server::ConnectionId> connection;
    bool broken = false;
    bool endedByServer = false;
};

}  // namespace sim
