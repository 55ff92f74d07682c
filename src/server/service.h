#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Names a connection. No two connections of one server share an id, and none has 0.
using ConnectionId = std::uint64_t;

// What the server does for the services behind it. It outlives them.
class ServiceHost {
public:
    virtual ~ServiceHost() = default;

    // Messages arrive in order, or the connection ends. Sending to an ended one does nothing.
    virtual void Send(ConnectionId connection, std::string_view message) = 0;
    // Sends a message that makes the one last sent so to the connection useless: if that one is
    // still waiting to go out, it does not.
    virtual void SendReplacing(ConnectionId connection, std::string_view message) {
        Send(connection, message);
    }

    // Ends a connection after what was sent to it. No further message of it is delivered, and its
    // service's OnClose follows once the running handler has returned.
    virtual void Close(ConnectionId connection) = 0;

    // A time that only moves forward, from an arbitrary start.
    virtual std::chrono::milliseconds Now() const = 0;

    // A number from 0 to bound - 1. The bound must be positive.
    virtual std::uint64_t RandomBelow(std::uint64_t bound) = 0;

    // Called with whether the backend issued the token to the player and it has not expired.
    using TokenAnswer = std::function<void(bool valid)>;
    // Asks that of the database, which may take a while, and gives the answer to the services'
    // thread unless the connection has ended by then. Until then the connection's further
    // messages wait, in order.
    virtual void VerifyRealtimeToken(ConnectionId connection, std::string playerId,
                                     std::string token, TokenAnswer answer) = 0;

    // The address that the connection comes from, as the budgets count it: an IPv4 address or an
    // IPv6 /64. Empty for an ended connection.
    virtual std::string_view AddressOf(ConnectionId connection) const = 0;

    // When the connection was last heard from, keep-alives included; nothing where that is not
    // known, as for an ended connection.
    virtual std::optional<std::chrono::milliseconds> LastHeard(ConnectionId /*connection*/) const {
        return std::nullopt;
    }

    // The connection has said who it is, the account of the service, so the deadline for that no
    // longer applies to it. An account keeps only so many connections on a service, its oldest
    // making way, and an address so many in all: beyond that, the connection is closed.
    virtual void SignedIn(ConnectionId connection, std::string_view account) = 0;
};

// The logic behind one WebSocket path. Handlers run on one thread and never inside one another.
// Keep-alive, silence and the limits on size and rate are dealt with before a service is called.
class Service {
public:
    virtual ~Service() = default;

    virtual void OnOpen(ConnectionId /*connection*/) {}

    // What handling the message costs the server, in units of a plain read. The message is not
    // empty and is not a keep-alive.
    virtual double CostOf(std::string_view /*message*/) const { return 1; }

    // The message is not empty and is valid during the call only. If the handler throws, the
    // connection is closed and everybody else plays on.
    virtual void OnMessage(ConnectionId connection, std::string_view message) = 0;

    // Called once for every opened connection, whichever side ended it.
    virtual void OnClose(ConnectionId connection) = 0;

    // Called about every Server::kTickInterval, or later while NextTick has not come.
    virtual void OnTick() {}
    // The host's Now() before which OnTick has nothing to do, or nothing while it has no work
    // waiting. A service with an OnTick of its own says.
    virtual std::optional<std::chrono::milliseconds> NextTick() const { return std::nullopt; }
};

}  // namespace server
