#include "platform/net/websocket_transport.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "protocol/envelope.h"
#include "server/net/listener.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"
#include "throwaway_certificate.h"

namespace platform {
namespace {

// A connection that sends more at once is dropped.
constexpr int kMessageBurst = 4;

// The real server on a loopback port of its own, speaking TLS only with a throwaway certificate
// that is its own authority, on a thread of its own.
class SecureServer {
public:
    explicit SecureServer(const std::string& folder)
        : listener(Options(folder)), thread([this] { listener.Run(); }) {}
    ~SecureServer() {
        listener.Stop();
        thread.join();
    }
    SecureServer(const SecureServer&) = delete;
    SecureServer& operator=(const SecureServer&) = delete;

    ServerAddress Address() const { return ServerAddress::Parse(listener.Url()).value(); }
    static std::string Certificate(const std::string& folder) { return folder + "/cert"; }

private:
    static server::ListenerOptions Options(const std::string& folder) {
        const std::string key = folder + "/key";
        MakeThrowawayCertificate(Certificate(folder), key);
        server::ListenerOptions options{
            .dataDirectory = folder, .certificateFile = Certificate(folder), .keyFile = key};
        options.config.messageRate = {.perSecond = 1, .burst = kMessageBurst};
        return options;
    }

    server::Listener listener;
    std::thread thread;
};

// False when the socket closes first.
bool Opens(Socket& socket) {
    std::optional<SocketEvent> event;
    const bool heard =
        support::Eventually([&] { return (event = socket.NextEvent()).has_value(); });
    return heard && event->kind == SocketEvent::Kind::Opened;
}

bool IsDroppedForSendingTooFast(Socket& socket) {
    for (int count = 0; count <= 2 * kMessageBurst; ++count) {
        socket.Send(std::string(protocol::kKeepAlive));
    }
    std::optional<SocketEvent> event;
    return support::Eventually([&] {
        event = socket.NextEvent();
        return event && event->kind == SocketEvent::Kind::Closed;
    });
}

// How a connection ends, neither with a TLS farewell, as none of ours does: the app closes it, or
// the server drops it, which the app hears as a failure.
enum class Ending { Closed, Dropped };

// The app comes back after each, and resumes the session of the connection before: first that of a
// full handshake, then those that resumed connections were given.
TEST(WebSocketTransport, AConnectionThatComesBackResumesItsTlsSession) {
    const support::TemporaryFolder folder;
    const SecureServer server(folder.Path());
    WebSocketTransport transport(server.Address(), SecureServer::Certificate(folder.Path()));
    std::size_t connections = 0;
    for (const Ending ending : {Ending::Closed, Ending::Dropped, Ending::Dropped, Ending::Closed}) {
        const auto socket = transport.Open(protocol::kBackendPath);
        ASSERT_TRUE(Opens(*socket));
        EXPECT_EQ(transport.ResumedSessions(), connections++);
        if (ending == Ending::Dropped) {
            ASSERT_TRUE(IsDroppedForSendingTooFast(*socket));
        }
    }
}

}  // namespace
}  // namespace platform
