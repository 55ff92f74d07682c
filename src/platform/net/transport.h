#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct SocketEvent {
    enum class Kind { Opened, Message, Closed };

    Kind kind = Kind::Closed;
    std::string data;  // The message, or why the socket closed.
};

// One connection to the server. Whole messages arrive in order, or the socket closes. Destroying
// it closes it, after what was sent. Clients use it through a Link.
class Socket {
public:
    virtual ~Socket() = default;

    // A message sent before the socket has opened waits for that.
    virtual void Send(std::string message) = 0;

    // Never blocks. The events are Opened, any number of Messages, then Closed; or only Closed.
    virtual std::optional<SocketEvent> NextEvent() = 0;
};

// A device's way to its server. It must outlive its sockets.
class Transport {
public:
    virtual ~Transport() = default;

    // Starts to connect to the service at a path of protocol/envelope.h.
    virtual std::unique_ptr<Socket> Open(std::string_view path) = 0;
};

}  // namespace platform
