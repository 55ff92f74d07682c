#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/transport.h"

namespace platform {

// A client's connection to one service, kept alive and watched: a connection that dies silently,
// or never opens, is reported closed after protocol::kClientSilenceLimit.
class Link {
public:
    // Called from Poll only. They may connect, send and close, but not destroy the link.
    struct Handlers {
        std::function<void()> opened;
        std::function<void(std::string_view message)> message;
        // The connection failed or was lost. Not called for Close.
        std::function<void(std::string_view reason)> closed;
    };

    // The transport must outlive the link.
    Link(Transport& transport, std::string_view path, Handlers handlers);

    // Starts a new connection, closing the present one.
    void Connect();
    // Ends the connection after what was sent. Nothing more of it is delivered.
    void Close();
    // Waits while connecting, and is dropped while closed.
    void Send(std::string message);

    // Call once a frame, with the time since the previous call.
    void Poll(double elapsedSeconds);
    // Seconds from the last Poll until one has something to do without news from the socket: a
    // keep-alive to send or a silence to report. Infinity while closed.
    double SecondsUntilDue() const;

    bool IsOpen() const { return open; }
    // Neither open nor connecting.
    bool IsClosed() const { return socket == nullptr; }

private:
    void Deliver(const SocketEvent& event);
    void KeepAlive();
    void Lose(std::string_view reason);

    Transport& transport;
    std::string path;
    Handlers handlers;
    std::unique_ptr<Socket> socket;
    bool open = false;
    double sinceHeard = 0;
    double sinceSent = 0;
    double sinceKeepAlive = 0;
};

}  // namespace platform
