/*
 * Carries events between a device and the server, each way through a queue of packets stamped with
 * their arrival time. The device polls its queue with NextEvent, while DeliverTo drains the other
 * and calls the server. The connection id exists from acceptance until either end closes, and
 * decides whether messages reach the server.
 */
#include "sim/pipe.h"

#include <utility>

#include "sim/network.h"

namespace sim {

Pipe::Pipe(const Network& network, const NetworkPort& port, std::string_view path)
    : network(network), port(port), path(path) {
    Put(toServer, Kind::Opened, std::string(path));
}

void Pipe::SendFromDevice(std::string message) {
    if (!endedByServer) Put(toServer, Kind::Message, std::move(message));
}

void Pipe::CloseFromDevice() {
    if (!endedByServer) Put(toServer, Kind::Closed);
}

std::optional<platform::SocketEvent> Pipe::NextEvent() {
    return Take(toDevice);
}

void Pipe::Send(std::string_view message) {
    Put(toDevice, Kind::Message, std::string(message));
}

void Pipe::Close() {
    // The server may call this from within Receive. Without id and queue, DeliverTo then stops and
    // reports no disconnection. What was already sent to the device stays queued and arrives
    // before the closing.
    connection.reset();
    endedByServer = true;
    toServer.clear();
    Put(toDevice, Kind::Closed, "the server closed the connection");
}

void Pipe::DeliverTo(server::Server* server) {
    while (const std::optional<platform::SocketEvent> event = Take(toServer)) {
        if (event->kind == Kind::Opened) {
            Connect(server, event->data);
        } else if (connection && event->kind == Kind::Message) {
            server->Receive(*connection, event->data);
        } else if (connection) {
            // The id is cleared before the server is told, so the pipe no longer counts as
            // connected during that call.
            server->Disconnected(*std::exchange(connection, std::nullopt));
        }
    }
}

void Pipe::Break(bool noticed) {
    if (broken) return;
    toServer.clear();
    toDevice.clear();
    if (noticed) {
        Put(toServer, Kind::Closed);
        Put(toDevice, Kind::Closed, "the connection broke");
    }
    // Set last, because Put drops everything once it is true, the two closing events included.
    broken = true;
}

void Pipe::Put(Queue& queue, Kind kind, std::string data) {
    // Sent at 10 s with a delay of 0.3 s, a packet arrives at 10.3 s; one due at 10.2 s behind it
    // waits until then.
    if (!broken) queue.push_back({network.Now() + port.Delay(), {kind, std::move(data)}});
}

// Only the head of a queue can arrive, so a shorter delay lets nothing overtake.
std::optional<platform::SocketEvent> Pipe::Take(Queue& queue) {
    if (queue.empty() || queue.front().arrival > network.Now()) return std::nullopt;
    platform::SocketEvent event = std::move(queue.front().event);
    queue.pop_front();
    return event;
}

void Pipe::Connect(server::Server* server, std::string_view path) {
    if (server == nullptr) return Close();
    // Queued before Accept, so that whatever the server sends while accepting comes after the
    // opening.
    Put(toDevice, Kind::Opened);
    const std::optional<server::ConnectionId> accepted =
        server->Accept(path, *this, port.Address());
    // Accept may already have closed this pipe; storing its id would bring the connection back to
    // life.
    if (endedByServer) return;
    connection = accepted;
    if (!connection) Close();
}

}  // namespace sim
