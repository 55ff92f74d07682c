#pragma once

#include <openssl/ssl.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "protocol/socket_stream.h"

namespace server {

// TLS handshakes, done on threads of their own: a handshake costs milliseconds of work, which the
// relay's thread never spends. Only the relay's thread calls it, and its answers come back there.
class TlsHandshakes {
public:
    using Tcp = protocol::SocketStream::Tcp;
    using Id = std::uint64_t;

    struct SslFree {
        void operator()(SSL* session) const { SSL_free(session); }
    };
    struct Established {
        Tcp socket;
        std::unique_ptr<SSL, SslFree> session;
    };
    // Given the socket and its session, or nothing when the handshake failed, ran out of time or
    // was cancelled, in which case the socket is closed.
    using Done = std::function<void(std::optional<Established>)>;

    // The context must outlive it, and so must the relay's context.
    TlsHandshakes(boost::asio::ssl::context& tls, boost::asio::io_context& relay,
                  std::size_t threads);
    // Waits for its threads; what was under way is dropped, each Done with it.
    ~TlsHandshakes();
    TlsHandshakes(const TlsHandshakes&) = delete;
    TlsHandshakes& operator=(const TlsHandshakes&) = delete;

    // The id names the handshake until Done is called.
    void Start(Id id, Tcp socket, Done done);
    // Ends the handshake soon, as a failure. Nothing for one that has ended.
    void Cancel(Id id);

    // How many threads suit a machine with so many cores.
    static std::size_t ThreadsFor(unsigned cores);

private:
    class Job;

    boost::asio::ssl::context& tls;
    boost::asio::io_context& relay;
    boost::asio::io_context work;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> busy;
    std::unordered_map<Id, std::weak_ptr<Job>> jobs;
    std::vector<std::thread> threads;
};

}  // namespace server
