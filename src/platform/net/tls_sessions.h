#pragma once

#include <openssl/ssl.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {

// The TLS session of each server that a device has reached, by its host and port, kept in memory
// for as long as the device runs, so that its next connection there resumes the session in place
// of a full handshake. A session is a secret: nothing here writes or logs one. Safe on any thread.
class TlsSessions {
public:
    TlsSessions() = default;
    TlsSessions(const TlsSessions&) = delete;
    TlsSessions& operator=(const TlsSessions&) = delete;

    // Before the handshake of a connection to `server`, "HOST:PORT": offers it the session kept
    // for that server, if any. A session is offered only to the host name that it was made for.
    void Offer(SSL* connection, const std::string& server);
    // Once the connection has read from the server, which sends its tickets after the handshake:
    // keeps its session for the next connection to `server`, and counts it if it was resumed.
    void Keep(SSL* connection, const std::string& server);

    // How many connections have resumed a kept session.
    std::size_t Resumed() const;

private:
    struct SessionFree {
        void operator()(SSL_SESSION* session) const { SSL_SESSION_free(session); }
    };
    using Session = std::unique_ptr<SSL_SESSION, SessionFree>;

    mutable std::mutex guard;
    std::unordered_map<std::string, Session> kept;
    std::size_t resumed = 0;
};

}  // namespace platform
