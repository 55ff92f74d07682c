#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/config.h"

namespace server {

struct ListenerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  // 0 takes any free port.
    std::string dataDirectory;
    // PEM files. With both, the port speaks TLS only.
    std::string certificateFile;
    std::string keyFile;
    Config config;
};

// The server on a real port, which carries both WebSocket and HTTP.
class Listener {
public:
    // Opens the database and starts to listen. Throws std::runtime_error when it cannot.
    explicit Listener(const ListenerOptions& options);
    ~Listener();

    // "ws://HOST:PORT" or "wss://HOST:PORT"
    const std::string& Url() const;
    // The WebSocket connections that it keeps at most: Config::maxConnections, within what the
    // process can open less Server::kReservedDescriptors.
    std::size_t MaxConnections() const;

    // Serves on the calling thread until it is stopped.
    void Run();
    // May be called from any thread.
    void Stop();
    // Makes SIGTERM and SIGINT stop it.
    void StopOnSignals();

private:
    class Loop;
    std::unique_ptr<Loop> loop;
};

}  // namespace server
