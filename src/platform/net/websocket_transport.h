#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/server_address.h"
#include "platform/net/transport.h"

namespace platform {

// Real sockets. They work on a thread of the transport's own, and hand their events over when the
// caller asks for them.
class WebSocketTransport final : public Transport {
public:
    // A secure server's certificate must match its host and be signed by an authority that the
    // system trusts, or by one in `authorityFile` (PEM) when that is given. `onNews` is called on
    // the transport's thread whenever a socket has an event to take.
    explicit WebSocketTransport(ServerAddress server, const std::string& authorityFile = {},
                                std::function<void()> onNews = {});
    ~WebSocketTransport() override;

    std::unique_ptr<Socket> Open(std::string_view path) override;

    // A secure connection offers the TLS session of its server's last one, kept in memory only,
    // so that coming back spares the server a full handshake. This counts the connections whose
    // session was resumed.
    std::size_t ResumedSessions() const;

private:
    struct Context;
    std::unique_ptr<Context> context;
};

}  // namespace platform
