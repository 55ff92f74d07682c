#pragma once

#include <fcntl.h>
#include <sys/socket.h>

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/role.hpp>
#include <cerrno>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

// Heavy: only the client's and the server's one socket source include this.
namespace protocol {

// A TCP connection, with or without TLS, as one stream type. It hides the types of its handlers,
// so the WebSocket and TLS machinery is compiled once instead of once for every pairing. The
// lower-case names are the ones that the socket library calls. For one thread only.
class SocketStream {
public:
    using executor_type = boost::asio::io_context::executor_type;
    using Tcp = boost::asio::basic_stream_socket<boost::asio::ip::tcp, executor_type>;
    using Tls = boost::asio::ssl::stream<Tcp&>;
    using Error = boost::system::error_code;

    // Without a context the connection is plain.
    SocketStream(Tcp socket, boost::asio::ssl::context* context)
        : tcp(std::move(socket)),
          tls(context != nullptr ? std::make_unique<Tls>(tcp, *context) : nullptr) {}
    // A connection whose TLS handshake is done already takes over the established session; without
    // one it is plain.
    SocketStream(Tcp socket, SSL* established)
        : tcp(std::move(socket)),
          tls(established != nullptr ? std::make_unique<Tls>(tcp, established) : nullptr) {}
    SocketStream(const SocketStream&) = delete;
    SocketStream& operator=(const SocketStream&) = delete;

    // Sees each piece that is read, before its reader does. It may Abort the stream.
    using Watcher = std::function<void(std::string_view)>;
    void Watch(Watcher seen) { watcher = std::move(seen); }

    // May hold a read back, until the socket has something to read and the read's turn comes.
    // A TLS stream may hold what it read already, so only plain reads are held.
    class ReadGate {
    public:
        virtual ~ReadGate() = default;
        // Whether the read that begins now waits for its turn.
        virtual bool Holds() = 0;
        // Calls `read` at its turn.
        virtual void Queue(std::function<void()> read) = 0;
    };
    // The gate must outlive the stream's reads.
    void GateReads(ReadGate* gate) { readGate = gate; }

    Tcp& Socket() { return tcp; }
    Tls* Security() { return tls.get(); }

    // Once connected: sends without delay, and keeps the socket from programs that we start.
    void Tune() {
        Error ignored;
        tcp.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
        fcntl(tcp.native_handle(), F_SETFD, FD_CLOEXEC);
    }

    // Whatever is under way ends with an error.
    void Abort() {
        Error ignored;
        tcp.close(ignored);
    }

    executor_type get_executor() { return tcp.get_executor(); }

    template <typename Buffers, typename Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        const auto pieces = Gather<boost::asio::mutable_buffer, kReadPieces>(buffers);
        Completion done(std::forward<Handler>(handler));
        if (watcher) done = Completion(Watched{this, pieces.front(), std::move(done)});
        if (tls) return tls->async_read_some(pieces, std::move(done));
        if (readGate != nullptr && readGate->Holds()) return ReadInTurn(pieces, std::move(done));
        tcp.async_read_some(pieces, std::move(done));
    }

    template <typename Buffers, typename Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        const auto pieces = Gather<boost::asio::const_buffer, kWritePieces>(buffers);
        Completion done(std::forward<Handler>(handler));
        if (tls) return tls->async_write_some(pieces, std::move(done));
        tcp.async_write_some(pieces, std::move(done));
    }

    // The WebSocket closing handshake has already shown that nothing was cut off.
    template <typename Handler>
    friend void async_teardown(boost::beast::role_type, SocketStream& stream, Handler&& handler) {
        stream.Abort();
        boost::asio::post(stream.get_executor(),
                          [done = std::forward<Handler>(handler)]() mutable { done(Error()); });
    }

    friend void beast_close_socket(SocketStream& stream) { stream.Abort(); }

private:
    // A pending read stays in memory for as long as its connection is idle, so it is kept small.
    static constexpr std::size_t kReadPieces = 1;
    static constexpr std::size_t kWritePieces = 16;

    // Like std::function, for handlers that can only be moved.
    class Completion {
    public:
        template <typename Handler>
        explicit Completion(Handler handler)
            : target(std::make_unique<Holder<Handler>>(std::move(handler))) {}

        void operator()(Error error, std::size_t bytes) { target->Call(error, bytes); }

    private:
        struct Target {
            virtual ~Target() = default;
            virtual void Call(Error error, std::size_t bytes) = 0;
        };

        template <typename Handler>
        struct Holder final : Target {
            explicit Holder(Handler handler) : handler(std::move(handler)) {}
            void Call(Error error, std::size_t bytes) override { handler(error, bytes); }
            Handler handler;
        };

        std::unique_ptr<Target> target;
    };

    // A read lands in its one piece, so that is where the watcher looks.
    static_assert(kReadPieces == 1);
    struct Watched {
        SocketStream* stream;
        boost::asio::mutable_buffer piece;
        Completion next;

        void operator()(Error error, std::size_t bytes) {
            if (stream->watcher) stream->watcher({static_cast<const char*>(piece.data()), bytes});
            next(error, bytes);
        }
    };

    // A stream may transfer less than it was offered, so further pieces can wait their turn.
    template <typename Piece, std::size_t kMaxPieces, typename Buffers>
    static std::array<Piece, kMaxPieces> Gather(const Buffers& buffers) {
        std::array<Piece, kMaxPieces> pieces;
        std::size_t count = 0;
        for (const Piece piece : boost::beast::buffers_range_ref(buffers)) {
            if (piece.size() > 0) pieces[count++] = piece;
            if (count == kMaxPieces) break;
        }
        return pieces;
    }

    // Waiting for the socket to be readable reads nothing, so a crowd of held sockets costs little
    // until their turns come.
    void ReadInTurn(std::array<boost::asio::mutable_buffer, kReadPieces> pieces, Completion done) {
        const auto pending = std::make_shared<Completion>(std::move(done));
        std::function<void()> read = [this, pieces, pending] {
            tcp.async_read_some(pieces, std::move(*pending));
        };
        if (HasSomethingToRead()) return readGate->Queue(std::move(read));
        tcp.async_wait(Tcp::wait_read, [this, read = std::move(read), pending](Error error) {
            if (error) return (*pending)(error, 0);
            readGate->Queue(read);
        });
    }

    // A wait hears only of what arrives after it began, so what came before, the end of the
    // connection or a failure included, is looked for first.
    bool HasSomethingToRead() {
        char byte = 0;
        if (recv(tcp.native_handle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT) >= 0) return true;
        return errno != EAGAIN && errno != EWOULDBLOCK;
    }

    Tcp tcp;
    std::unique_ptr<Tls> tls;
    Watcher watcher;
    ReadGate* readGate = nullptr;
};

}  // namespace protocol
