#include "server/net/listener.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cerrno>
#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/runtime/log.h"
#include "protocol/envelope.h"
#include "protocol/socket_stream.h"
#include "server/environment.h"
#include "server/ledger/rate_limiter.h"
#include "server/ledger/read_turns.h"
#include "server/ledger/source_address.h"
#include "server/net/frame_counter.h"
#include "server/net/outboxes.h"
#include "server/net/source_bar.h"
#include "server/net/tls_handshakes.h"
#include "server/server.h"
#include "server/store/database.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;
using protocol::SocketStream;
using Error = SocketStream::Error;

// For a whole HTTP exchange, an opening handshake or a closing one.
constexpr std::chrono::seconds kHandshakeLimit{10};
// Sockets taken from the system's queue at once, a fraction of a millisecond of refusing a flood.
constexpr std::size_t kAcceptsInABatch = 32;
// For the request of a socket kept for pages, which a plain GET sends at once.
constexpr std::chrono::seconds kPageRequestLimit{2};
// All that an idle connection keeps for its next message. Most messages are shorter.
constexpr std::size_t kIdleBufferBytes = 128;
// Names the server's TLS sessions, which only it resumes. The cache holds about a day of players.
constexpr unsigned char kSessionContext[] = "baloot-server";
constexpr long kSessionCacheSize = 20'000;
// WebSocket's own pings pass below the server's rate limit, so they have one here.
constexpr int kMaxControlFramesInARow = 16;

// Holds a socket's place in the server's count, from its accept to its end.
class CountedSocket {
public:
    CountedSocket(Server& server, std::string address, Server::Admitted admitted)
        : server(&server), address(std::move(address)), admitted(admitted) {}
    CountedSocket(CountedSocket&& other) noexcept
        : server(std::exchange(other.server, nullptr)),
          address(std::move(other.address)),
          admitted(other.admitted) {}
    CountedSocket(const CountedSocket&) = delete;
    CountedSocket& operator=(const CountedSocket&) = delete;
    CountedSocket& operator=(CountedSocket&&) = delete;
    ~CountedSocket() {
        if (server != nullptr) server->SocketEnded(admitted.place);
    }

    const std::string& Address() const { return address; }
    Server::SocketPlace Place() const { return admitted.place; }
    bool PagesOnly() const { return admitted.pagesOnly; }

private:
    Server* server;
    std::string address;
    Server::Admitted admitted;
};

void LogFailure(std::string_view where, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        engine::LogError("{} failed, and the server goes on: {}", where, error.what());
    } catch (...) {
        engine::LogError("{} failed, and the server goes on", where);
    }
}

class Session;
void Drop(Session& session);

// What waits to be written to the sessions, and the sessions that a limit on it may drop.
struct Outgoing {
    Outboxes outboxes{Outboxes::kLimits,
                      [this](Outboxes::Socket socket) { Drop(*sessions.at(socket)); }};
    // By their places in the server's ledger.
    std::unordered_map<Outboxes::Socket, Session*> sessions;
};

// The reads of the connections that have not signed in, run in stretches between the loop's
// other work.
class StrangerReads {
public:
    explicit StrangerReads(asio::io_context& io) : io(io) {}

    void Wait(std::string_view address, ReadTurns::Read read) {
        turns.Wait(address, std::move(read));
        if (!scheduled) Schedule();
    }

private:
    // A posted stretch runs after what the loop has already heard.
    void Schedule() {
        scheduled = true;
        asio::post(io, [this] {
            scheduled = false;
            if (turns.RunStretch()) Schedule();
        });
    }

    asio::io_context& io;
    ReadTurns turns;
    bool scheduled = false;
};

// One accepted socket, from its HTTP request to its end. Its pending operations keep it alive.
class Session final : public Peer,
                      public SocketStream::ReadGate,
                      public std::enable_shared_from_this<Session> {
public:
    // With an established TLS session, or none for a plain socket.
    Session(Server& server, SocketStream::Tcp socket, SSL* established, CountedSocket count,
            Outgoing& outgoing, StrangerReads& strangers)
        : server(server),
          count(std::move(count)),
          outgoing(outgoing),
          strangers(strangers),
          socketId(this->count.Place()),
          stream(std::move(socket), established),
          deadline(stream.get_executor()) {
        outgoing.sessions.emplace(socketId, this);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() override {
        outgoing.outboxes.Forget(socketId);
        outgoing.sessions.erase(socketId);
    }

    void Start() {
        Wire().Tune();
        StartDeadline();
        ReadRequest();
    }

    void Send(std::string_view message) override {
        if (dropped) return;
        outbox.Push(std::string(message));
        Queued(message.size());
    }

    void SendReplacing(std::string_view message) override {
        if (dropped) return;
        outgoing.outboxes.Remove(socketId, outbox.PushReplacing(std::string(message)));
        Queued(message.size());
    }

    // A limit on what waits for the peer, or the server, has ended the session.
    void Drop() override {
        dropped = true;
        Wire().Abort();
    }

    // What the peer sends meanwhile waits in the system's buffers, and then the peer.
    bool HoldReads(std::chrono::milliseconds wait) override {
        if (!pause) pause = std::make_unique<asio::steady_timer>(stream.get_executor());
        heldFor = wait;
        return true;
    }

    void Close() override {
        closing = true;
        StartDeadline();
        if (outbox.Empty()) Flush();
    }

    // A connection that has not signed in reads in turns with the others.
    bool Holds() override { return connection && server.AwaitsSignIn(*connection); }
    void Queue(std::function<void()> read) override {
        strangers.Wait(count.Address(), std::move(read));
    }

private:
    struct HttpExchange {
        http::request_parser<http::empty_body> parser;
        websocket::response_type response;
    };

    // Goes on with `next` after a success. Any failure ends the session, a failure to allocate
    // its buffers included; the others go on.
    struct Continuation {
        std::shared_ptr<Session> session;
        void (Session::*next)();

        void operator()(Error error, std::size_t /*bytes*/ = 0) const {
            try {
                ((*session).*(error ? &Session::End : next))();
            } catch (...) {
                LogFailure("A connection", std::current_exception());
                session->End();
            }
        }
    };

    void Queued(std::size_t bytes) {
        outgoing.outboxes.Add(socketId, count.Address(), bytes);
        if (!dropped && outbox.Size() == 1) Flush();
    }

    Continuation Then(void (Session::*next)()) { return {shared_from_this(), next}; }
    SocketStream& Wire() { return stream.next_layer(); }

    void StartDeadline() {
        deadline.expires_after(count.PagesOnly() && !exchange ? kPageRequestLimit
                                                              : kHandshakeLimit);
        deadline.async_wait([self = shared_from_this()](Error cancelled) {
            if (!cancelled) self->End();
        });
    }

    void ReadRequest() {
        exchange = std::make_unique<HttpExchange>();
        http::async_read(Wire(), inbox, exchange->parser, Then(&Session::OnRequest));
    }

    // A socket kept for pages serves a plain GET and nothing else.
    void OnRequest() {
        const auto& request = exchange->parser.get();
        if (count.PagesOnly() && request.method() != http::verb::get) return End();
        if (!websocket::is_upgrade(request)) return ServePage();
        if (count.PagesOnly()) return End();
        stream.binary(true);
        stream.auto_fragment(false);
        stream.read_message_max(protocol::kMaxMessageBytes);
        stream.control_callback([this](websocket::frame_type, beast::string_view) {
            if (++controlFrames > kMaxControlFramesInARow ||
                !server.ChargeFrames(count.Address(), 1)) {
                Wire().Abort();
            }
        });
        Wire().Watch([this](std::string_view bytes) { CountFrames(bytes); });
        Wire().GateReads(this);
        stream.async_accept(request, Then(&Session::OnUpgraded));
    }

    void ServePage() {
        const auto& request = exchange->parser.get();
        auto& response = exchange->response;
        if (request.method() != http::verb::get) {
            response.result(http::status::method_not_allowed);
            response.set(http::field::allow, "GET");
        } else if (const Page* page = server.FindPage(request.target())) {
            response.set(http::field::content_type, page->contentType);
            response.body() = page->body;
        } else {
            response.result(http::status::not_found);
        }
        response.keep_alive(false);
        response.prepare_payload();
        http::async_write(Wire(), response, Then(&Session::End));
    }

    void OnUpgraded() {
        deadline.cancel();
        connection =
            server.Accept(exchange->parser.get().target(), *this, count.Address(), count.Place());
        exchange.reset();
        if (!connection) Close();
        ReadMessage();
    }

    void ReadMessage() {
        inbox.clear();
        if (inbox.capacity() > kIdleBufferBytes) inbox.shrink_to_fit();
        if (closing) return;
        if (heldFor.count() > 0) {
            pause->expires_after(std::exchange(heldFor, {}));
            return pause->async_wait(Then(&Session::ReadMessage));
        }
        stream.async_read_some(inbox, kIdleBufferBytes, Then(&Session::ReadRest));
    }

    void ReadRest() {
        if (stream.is_message_done()) return OnMessage();
        if (!closing) stream.async_read(inbox, Then(&Session::OnMessage));
    }

    void OnMessage() {
        controlFrames = 0;
        const std::string_view message(static_cast<const char*>(inbox.data().data()), inbox.size());
        if (connection) server.Receive(*connection, message);
        ReadMessage();
    }

    // Every frame counts against the message rate, the empty ones of an unfinished message too,
    // which never reach the server as messages.
    void CountFrames(std::string_view bytes) {
        const auto now = std::chrono::steady_clock::now();
        const auto frames = static_cast<double>(frameCounter.Count(bytes));
        if (!frameRate.Admit(server.MessageRate(), now - std::exchange(lastRead, now), frames)) {
            Wire().Abort();
        }
    }

    // Starts the next write: a message or, after the last one of a closing session, the farewell.
    void Flush() {
        if (!outbox.Empty()) {
            stream.async_write(asio::buffer(outbox.Front()), Then(&Session::OnWritten));
        } else if (closing) {
            stream.async_close(websocket::close_code::normal, Then(&Session::End));
        }
    }

    void OnWritten() {
        outgoing.outboxes.Remove(socketId, outbox.Front().size());
        outbox.PopFront();
        Flush();
    }

    void End() {
        deadline.cancel();
        if (pause) pause->cancel();
        Wire().Abort();
        if (const auto ended = std::exchange(connection, std::nullopt)) server.Disconnected(*ended);
    }

    Server& server;
    CountedSocket count;
    Outgoing& outgoing;
    StrangerReads& strangers;
    Outboxes::Socket socketId;
    websocket::stream<SocketStream, false> stream;
    asio::steady_timer deadline;
    std::unique_ptr<HttpExchange> exchange;
    std::optional<ConnectionId> connection;
    beast::flat_buffer inbox;
    Outbox outbox;
    int controlFrames = 0;
    // Made only for a connection that is held, since most never are.
    std::unique_ptr<asio::steady_timer> pause;
    std::chrono::milliseconds heldFor{};
    FrameCounter frameCounter;
    RateLimiter frameRate;
    std::chrono::steady_clock::time_point lastRead = std::chrono::steady_clock::now();
    bool closing = false;
    bool dropped = false;
};

void Drop(Session& session) {
    session.Drop();
}

// Every connection takes a descriptor, and the process can open only so many.
std::size_t OpenableDescriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    return static_cast<std::size_t>(limit.rlim_cur);
}

Config WithConnectionLimit(Config config) {
    config.maxConnections = Server::ConnectionLimit(config.maxConnections, OpenableDescriptors());
    return config;
}

std::unique_ptr<asio::ssl::context> LoadTls(const ListenerOptions& options) {
    if (options.certificateFile.empty() && options.keyFile.empty()) return nullptr;
    auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    SSL_CTX* native = context->native_handle();
    SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(native, options.certificateFile.c_str()) != 1) {
        throw std::runtime_error("cannot read a certificate from " + options.certificateFile);
    }
    if (SSL_CTX_use_PrivateKey_file(native, options.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(native) != 1) {
        throw std::runtime_error("cannot read the certificate's key from " + options.keyFile);
    }
    // An app that comes back resumes its session, by a ticket or from the cache, which costs a
    // fraction of a full handshake.
    SSL_CTX_set_session_cache_mode(native, SSL_SESS_CACHE_SERVER);
    SSL_CTX_set_session_id_context(native, kSessionContext, sizeof kSessionContext - 1);
    SSL_CTX_sess_set_cache_size(native, kSessionCacheSize);
    SSL_CTX_set_num_tickets(native, 1);
    return context;
}

}  // namespace

class Listener::Loop {
public:
    explicit Loop(const ListenerOptions& options)
        : tls(LoadTls(options)),
          database(Database::OpenIn(options.dataDirectory)),
          server(WithConnectionLimit(options.config), environment, *database,
                 [this] { StorageDone(); }),
          maxConnections(WithConnectionLimit(options.config).maxConnections) {
        server.SetSocketDropper([this](Server::SocketPlace place) { DropSocket(place); });
        Listen(options.host, std::to_string(options.port));
        bar.emplace(acceptor.native_handle());
        AcceptNext();
        ScheduleTick();
    }
    // The storage worker tells the context, which goes first.
    ~Loop() { server.StopStorage(); }

    const std::string& Url() const { return url; }
    std::size_t MaxConnections() const { return maxConnections; }

    // A failure that escapes a handler ends at most its own session.
    void Run() {
        for (;;) {
            try {
                while (io.run_one() > 0) FollowTicks();
                return;
            } catch (...) {
                LogFailure("A handler", std::current_exception());
            }
        }
    }
    void Stop() { io.stop(); }

    void StopOnSignals() {
        signals.emplace(io, SIGTERM, SIGINT);
        signals->async_wait([this](Error, int) { Stop(); });
    }

private:
    void Listen(const std::string& host, const std::string& port) {
        try {
            const tcp::endpoint wanted = *tcp::resolver(io).resolve(host, port).begin();
            acceptor = tcp::acceptor(io, wanted.protocol());
            acceptor.set_option(tcp::acceptor::reuse_address(true));
            acceptor.bind(wanted);
            // The system cuts the queue of connections to its own limit, which may be deeper than
            // the library's default. A flood fills it before any share per address applies.
            acceptor.listen(std::numeric_limits<int>::max());
            // The queue is emptied a batch at a time, until it has nothing more.
            acceptor.non_blocking(true);
        } catch (const boost::system::system_error& error) {
            throw std::runtime_error("cannot listen on " + host + ":" + port + ": " +
                                     error.code().message());
        }
        fcntl(acceptor.native_handle(), F_SETFD, FD_CLOEXEC);

        const tcp::endpoint local = acceptor.local_endpoint();
        const std::string address = local.address().to_string();
        url = (tls ? "wss://" : "ws://") +
              (local.address().is_v6() ? "[" + address + "]" : address) + ":" +
              std::to_string(local.port());
    }

    // After a failure, such as running out of descriptors, the next tick tries again.
    void AcceptNext() {
        accepting = true;
        acceptor.async_accept(io.get_executor(), [this](Error error, SocketStream::Tcp socket) {
            accepting = false;
            if (error) return;
            Error unknown;
            const tcp::endpoint peer = socket.remote_endpoint(unknown);
            if (!unknown) Serve(std::move(socket), peer);
            AcceptQueued();
            AcceptNext();
        });
    }

    // Takes a batch of what else the system has queued, so that the loop hears the players between
    // batches. A socket that is refused then costs an accept and a close, and nothing of the loop.
    void AcceptQueued() {
        for (std::size_t count = 0; count < kAcceptsInABatch; ++count) {
            tcp::endpoint peer;
            socklen_t length = static_cast<socklen_t>(peer.capacity());
            const int descriptor =
                ::accept4(acceptor.native_handle(), peer.data(), &length, SOCK_CLOEXEC);
            if (descriptor < 0 && errno == ECONNABORTED) continue;
            if (descriptor < 0) return;
            peer.resize(length);
            const std::optional<Newcomer> newcomer = Admit(peer);
            if (!newcomer) {
                Refuse(descriptor, peer);
                continue;
            }
            SocketStream::Tcp socket(io);
            Error error;
            socket.assign(peer.protocol(), descriptor, error);
            if (error) {
                ::close(descriptor);
                server.SocketEnded(newcomer->admitted.place);
                continue;
            }
            Start(std::move(socket), *newcomer);
        }
    }

    // Resetting the connection frees it at once, with no farewell to wait for. A source beyond its
    // rate has its next attempts dropped for a moment before they reach the queue: the bar is in
    // place before the reset tells the source to try again. One refused for a full server is
    // not held off, since another socket may soon make way for it.
    void Refuse(int descriptor, const tcp::endpoint& peer) {
        if (server.ConnectsTooFast(SourceAddress(peer.address()))) {
            bar->Bar(peer.address(), server.Now());
        }
        const linger reset{.l_onoff = 1, .l_linger = 0};
        setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(descriptor);
    }

    // A socket that the server has let in.
    struct Newcomer {
        std::string address;
        Server::Admitted admitted;
    };

    std::optional<Newcomer> Admit(const tcp::endpoint& peer) {
        std::string address = SourceAddress(peer.address());
        const std::optional<Server::Admitted> admitted = server.SocketOpened(address);
        if (!admitted) return std::nullopt;
        return Newcomer{std::move(address), *admitted};
    }

    // A socket that the server refuses is closed at once, unread and unlogged, which costs less
    // than anything else that could be done with it.
    void Serve(SocketStream::Tcp socket, const tcp::endpoint& peer) {
        if (const std::optional<Newcomer> newcomer = Admit(peer)) {
            return Start(std::move(socket), *newcomer);
        }
        Error unused;
        Refuse(socket.release(unused), peer);
    }

    void Start(SocketStream::Tcp socket, const Newcomer& newcomer) {
        SourceBar::Clear(socket.native_handle());
        CountedSocket count(server, newcomer.address, newcomer.admitted);
        if (!handshakes) return StartSession(std::move(socket), nullptr, std::move(count));
        const Server::SocketPlace place = newcomer.admitted.place;
        if (!server.HandshakeBegins(place, newcomer.address)) return;
        auto held = std::make_shared<CountedSocket>(std::move(count));
        handshakes->Start(place, std::move(socket),
                          [this, held](std::optional<TlsHandshakes::Established> established) {
                              server.HandshakeEnded(held->Place());
                              if (!established) return;
                              StartSession(std::move(established->socket),
                                           established->session.release(), std::move(*held));
                          });
    }

    void StartSession(SocketStream::Tcp socket, SSL* established, CountedSocket count) {
        std::make_shared<Session>(server, std::move(socket), established, std::move(count),
                                  outgoing, strangers)
            ->Start();
    }

    void DropSocket(Server::SocketPlace place) {
        const auto found = outgoing.sessions.find(place);
        if (found != outgoing.sessions.end()) return Drop(*found->second);
        if (handshakes) handshakes->Cancel(place);
    }

    // The server ticks when it has work due, not on a beat; an acceptor that failed retries at the
    // next beat.
    std::chrono::milliseconds NextTick() const {
        std::chrono::milliseconds due = server.NextTick();
        if (const auto lifting = bar->NextLifting()) due = std::min(due, *lifting);
        return accepting ? due : std::min(due, lastTick + Server::kTickInterval);
    }

    // Called on the storage worker's thread.
    void StorageDone() {
        asio::post(io, [this] { server.FinishStorageCalls(); });
    }

    void ScheduleTick() {
        tickDue = NextTick();
        ticker.expires_after(std::max(tickDue - server.Now(), std::chrono::milliseconds(0)));
        ticker.async_wait([this](Error cancelled) {
            if (cancelled) return;
            // Should the tick fail, the handler that follows schedules the next one.
            tickDue = std::chrono::milliseconds::max();
            lastTick = server.Now();
            bar->Lift(lastTick);
            server.Tick();
            if (!accepting) AcceptNext();
            ScheduleTick();
        });
    }

    // Whatever a handler did may have brought the next tick nearer.
    void FollowTicks() {
        if (NextTick() < tickDue) ScheduleTick();
    }

    std::unique_ptr<asio::ssl::context> tls;
    SystemEnvironment environment;
    std::unique_ptr<Database> database;
    Server server;
    // Outlives the sessions, which the context holds.
    Outgoing outgoing;
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    // Filters the acceptor's socket, once it listens.
    std::optional<SourceBar> bar;
    asio::steady_timer ticker{io};
    // Holds sessions, whose sockets must end before the context does.
    StrangerReads strangers{io};
    // Ends before the context, and before the server that its sockets are counted by.
    std::unique_ptr<TlsHandshakes> handshakes =
        tls ? std::make_unique<TlsHandshakes>(
                  *tls, io, TlsHandshakes::ThreadsFor(std::thread::hardware_concurrency()))
            : nullptr;
    std::optional<asio::signal_set> signals;
    std::size_t maxConnections;
    std::string url;
    std::chrono::milliseconds tickDue{};
    std::chrono::milliseconds lastTick{};
    bool accepting = false;
};

Listener::Listener(const ListenerOptions& options) : loop(std::make_unique<Loop>(options)) {}

Listener::~Listener() = default;

const std::string& Listener::Url() const {
    return loop->Url();
}

std::size_t Listener::MaxConnections() const {
    return loop->MaxConnections();
}

void Listener::Run() {
    loop->Run();
}

void Listener::Stop() {
    loop->Stop();
}

void Listener::StopOnSignals() {
    loop->StopOnSignals();
}

}  // namespace server
