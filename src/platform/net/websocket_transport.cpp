#include "platform/net/websocket_transport.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/net/tls_sessions.h"
#include "protocol/envelope.h"
#include "protocol/socket_stream.h"

namespace platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using protocol::SocketStream;
using Error = SocketStream::Error;
using Kind = SocketEvent::Kind;

// How long a closed socket may go on delivering what was sent.
constexpr std::chrono::seconds kFarewellLimit{5};
// Reading pauses while this many messages wait for the app.
constexpr std::size_t kMaxWaitingEvents = 256;

// One connection, from the name lookup to its end. Its pending operations keep it alive. It works
// on the transport's thread; only its events are taken on another, through TakeEvent.
class Session : public std::enable_shared_from_this<Session> {
public:
    // A secure session resumes the TLS session kept in `sessions` and keeps its own there.
    Session(asio::io_context& io, asio::ssl::context* tls, TlsSessions& sessions,
            ServerAddress server, std::string path, const std::function<void()>& onNews)
        : sessions(sessions),
          server(std::move(server)),
          path(std::move(path)),
          onNews(onNews),
          resolver(io),
          stream(SocketStream::Tcp(io), tls),
          deadline(io) {}

    asio::any_io_executor Executor() { return stream.get_executor(); }

    void Start() {
        resolver.async_resolve(
            server.host, std::to_string(server.port), tcp::resolver::numeric_service,
            [self = shared_from_this()](Error error, const auto& endpoints) {
                if (error || self->ended) return self->End(error);
                asio::async_connect(self->Wire().Socket(), endpoints, self->Then(&Session::Secure));
            });
    }

    void Send(std::string message) {
        if (ended) return;
        outbox.push_back(std::move(message));
        if (open && outbox.size() == 1) Flush();
    }

    void Close() {
        closing = true;
        if (ended || (!open && outbox.empty())) return End({});
        deadline.expires_after(kFarewellLimit);
        deadline.async_wait(Then(&Session::Finish));
        if (outbox.empty()) Flush();
    }

    // Safe on any thread.
    std::optional<SocketEvent> TakeEvent() {
        const std::scoped_lock lock(eventsGuard);
        if (events.empty()) return std::nullopt;
        SocketEvent event = std::move(events.front());
        events.pop_front();
        if (events.size() + 1 == kMaxWaitingEvents) {
            asio::post(Executor(), [self = shared_from_this()] { self->ReadMessage(); });
        }
        return event;
    }

private:
    // Goes on with `next` after a success. Any failure ends the session.
    struct Continuation {
        std::shared_ptr<Session> session;
        void (Session::*next)();

        void operator()(Error error, const auto&... /*details*/) const {
            if (error || session->ended) return session->End(error);
            ((*session).*next)();
        }
    };

    Continuation Then(void (Session::*next)()) { return {shared_from_this(), next}; }
    SocketStream& Wire() { return stream.next_layer(); }

    void Secure() {
        Wire().Tune();
        SocketStream::Tls* tls = Wire().Security();
        if (tls == nullptr) return Upgrade();
        if (!ExpectHost(tls->native_handle())) return End(asio::error::invalid_argument);
        sessions.Offer(tls->native_handle(), server.Authority());
        tls->async_handshake(asio::ssl::stream_base::client, Then(&Session::Upgrade));
    }

    // Makes the handshake fail unless the certificate names the server's address or host.
    bool ExpectHost(SSL* ssl) const {
        const char* host = server.host.c_str();
        if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host) == 1) return true;
        return SSL_set1_host(ssl, host) == 1 && SSL_set_tlsext_host_name(ssl, host) == 1;
    }

    void Upgrade() {
        stream.binary(true);
        stream.auto_fragment(false);
        stream.read_message_max(protocol::kMaxMessageBytes);
        stream.async_handshake(server.Authority(), path, Then(&Session::OnOpened));
    }

    // The answer to the upgrade comes after the server's tickets, so the session is complete now.
    void OnOpened() {
        if (SocketStream::Tls* tls = Wire().Security()) {
            sessions.Keep(tls->native_handle(), server.Authority());
        }
        open = true;
        Tell({Kind::Opened, {}});
        ReadMessage();
        Flush();
    }

    void ReadMessage() {
        if (ended || closing || reading || WaitingEvents() >= kMaxWaitingEvents) return;
        reading = true;
        stream.async_read(inbox, Then(&Session::OnMessage));
    }

    void OnMessage() {
        reading = false;
        Tell({Kind::Message, beast::buffers_to_string(inbox.data())});
        inbox.clear();
        ReadMessage();
    }

    std::size_t WaitingEvents() {
        const std::scoped_lock lock(eventsGuard);
        return events.size();
    }

    // A keep-alive needs no frame of its own: the next poll takes it before it judges the silence.
    void Tell(SocketEvent event) {
        const bool news = event.kind != Kind::Message || event.data != protocol::kKeepAlive;
        {
            const std::scoped_lock lock(eventsGuard);
            events.push_back(std::move(event));
        }
        if (news && onNews) onNews();
    }

    // Starts the next write: a message or, after the last one of a closing session, the farewell.
    void Flush() {
        if (!outbox.empty()) {
            stream.async_write(asio::buffer(outbox.front()), Then(&Session::OnWritten));
        } else if (closing) {
            stream.async_close(websocket::close_code::normal, Then(&Session::Finish));
        }
    }

    void OnWritten() {
        outbox.pop_front();
        Flush();
    }

    void Finish() { End({}); }

    void End(Error error) {
        if (std::exchange(ended, true)) return;
        Tell({Kind::Closed, error.message()});
        resolver.cancel();
        deadline.cancel();
        Wire().Abort();
    }

    TlsSessions& sessions;  // The transport's, like onNews.
    ServerAddress server;
    std::string path;
    const std::function<void()>& onNews;  // The transport's, which outlives its sessions' work.
    tcp::resolver resolver;
    websocket::stream<SocketStream, false> stream;
    asio::steady_timer deadline;
    beast::flat_buffer inbox;
    std::deque<std::string> outbox;  // Once open, the first is being written.
    std::mutex eventsGuard;
    std::deque<SocketEvent> events;
    bool open = false;
    bool reading = false;
    bool closing = false;
    bool ended = false;
};

// The app's handle of a session, which hands its requests over to the transport's thread.
class WebSocket final : public Socket {
public:
    explicit WebSocket(std::shared_ptr<Session> made) : session(std::move(made)) {
        Later([](Session& session) { session.Start(); });
    }

    // A socket that fails while it closes is gone all the same, and a destructor may not throw.
    ~WebSocket() override {
        try {
            Later([](Session& session) { session.Close(); });
        } catch (const std::exception&) {
        }
    }

    void Send(std::string message) override {
        Later([message = std::move(message)](Session& session) mutable {
            session.Send(std::move(message));
        });
    }

    std::optional<SocketEvent> NextEvent() override { return session->TakeEvent(); }

private:
    template <typename Work>
    void Later(Work work) {
        asio::post(session->Executor(),
                   [session = session, work = std::move(work)]() mutable { work(*session); });
    }

    std::shared_ptr<Session> session;
};

std::unique_ptr<asio::ssl::context> MakeVerifyingContext(const std::string& authorityFile) {
    auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
    context->set_verify_mode(asio::ssl::verify_peer);
    if (authorityFile.empty()) {
        context->set_default_verify_paths();
    } else if (SSL_CTX_load_verify_file(context->native_handle(), authorityFile.c_str()) != 1) {
        throw std::runtime_error("cannot read a certificate from " + authorityFile);
    }
    return context;
}

}  // namespace

// The sockets' work, on a thread of its own.
struct WebSocketTransport::Context {
    ServerAddress server;
    std::unique_ptr<asio::ssl::context> tls;
    TlsSessions sessions;
    std::function<void()> onNews;
    asio::io_context io{1};
    asio::executor_work_guard<asio::io_context::executor_type> working{io.get_executor()};
    std::thread worker;

    // A failure that escapes a handler ends at most its own session.
    void Work() {
        for (;;) {
            try {
                io.run();
                return;
            } catch (const std::exception&) {
            }
        }
    }

    ~Context() {
        io.stop();
        if (worker.joinable()) worker.join();
    }
};

WebSocketTransport::WebSocketTransport(ServerAddress server, const std::string& authorityFile,
                                       std::function<void()> onNews)
    : context(std::make_unique<Context>()) {
    if (server.secure) context->tls = MakeVerifyingContext(authorityFile);
    context->server = std::move(server);
    context->onNews = std::move(onNews);
    context->worker = std::thread([this] { context->Work(); });
}

WebSocketTransport::~WebSocketTransport() = default;

std::unique_ptr<Socket> WebSocketTransport::Open(std::string_view path) {
    return std::make_unique<WebSocket>(
        std::make_shared<Session>(context->io, context->tls.get(), context->sessions,
                                  context->server, std::string(path), context->onNews));
}

std::size_t WebSocketTransport::ResumedSessions() const {
    return context->sessions.Resumed();
}

}  // namespace platform
