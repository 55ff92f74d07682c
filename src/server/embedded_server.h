#pragma once

#include <memory>
#include <string>
#include <thread>

namespace server {

class Listener;

// A whole server on a thread of its own, on a free loopback port, for an app that was given no
// other. It is listening when the constructor returns and stops with this object.
class EmbeddedServer {
public:
    // Keeps its accounts in `dataDirectory`. Throws std::runtime_error when it cannot start.
    EmbeddedServer(const std::string& dataDirectory, const std::string& shareDirectory);
    ~EmbeddedServer();

    // "ws://127.0.0.1:PORT"
    std::string Url() const;

private:
    std::unique_ptr<Listener> listener;
    std::thread thread;
};

}  // namespace server
