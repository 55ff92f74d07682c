#pragma once

#include <memory>
#include <string>

#include "platform/net/server_address.h"
#include "platform/net/transport.h"

namespace platform {

// Real sockets. They make progress while they are polled, on the caller's thread.
class WebSocketTransport final : public Transport {
public:
    // A secure server's certificate must match its host and be signed by an authority that the
    // system trusts, or by one in `authorityFile` (PEM) when that is given.
    explicit WebSocketTransport(ServerAddress server, const std::string& authorityFile = {});
    ~WebSocketTransport() override;

    std::unique_ptr<Socket> Open(std::string_view path) override;

private:
    struct Context;
    std::unique_ptr<Context> context;
};

}  // namespace platform
