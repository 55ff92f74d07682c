#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/config.h"
#include "server/rate_limiter.h"
#include "server/rooms/invitations.h"
#include "server/service.h"
#include "server/sign_in_deadline.h"
#include "server/site.h"
#include "server/store/token_store.h"

namespace server {

// The server's end of one connection, as the socket layer or the simulator carries it. Neither
// operation may call back into the server.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void Send(std::string_view message) = 0;
    // The server has let go of this peer: it delivers what was sent, then ends the connection.
    virtual void Close() = 0;
};

// All of the server's logic, without sockets: it guards the connections and passes their messages
// to the services. The environment and the database must outlive it.
class Server final : public ServiceHost {
public:
    static constexpr std::chrono::milliseconds kTickInterval{100};

    Server(Config settings, Environment& environment, Database& database);
    ~Server() override;

    // Nothing when no service lives at the path or the server is full. The peer must stay until
    // its Close is called or Disconnected is called for it. The address is where it comes from,
    // as AddressOf answers it.
    std::optional<ConnectionId> Accept(std::string_view path, Peer& peer, std::string address = {});
    void Receive(ConnectionId id, std::string_view message);
    void Disconnected(ConnectionId id);
    void Tick();
    // How often a service's handler has thrown. Nothing that a peer sends should cause that.
    std::size_t Faults() const { return faults; }

    // What a plain HTTP GET of the target answers, or null. It lives as long as the server.
    const Page* FindPage(std::string_view target) const { return site.Find(target); }

    void Send(ConnectionId id, std::string_view message) override;
    void Close(ConnectionId id) override;
    std::chrono::milliseconds Now() const override;
    std::uint64_t RandomBelow(std::uint64_t bound) override;
    bool VerifyRealtimeToken(std::string_view playerId, std::string_view token) override;
    std::string_view AddressOf(ConnectionId id) const override;
    void SignedIn(ConnectionId id) override;

private:
    struct Connection {
        Peer* peer;
        Service* service;
        std::string address;
        std::chrono::milliseconds lastHeard;
        RateLimiter messages;
        RateLimiter bytes;
    };

    // A connection, and when it had last been heard at the time of the previous look.
    using SilenceCheck = std::pair<std::chrono::milliseconds, ConnectionId>;

    struct Ended {
        ConnectionId connection;
        Service* service;
    };

    template <typename Handler>
    bool Survives(const Handler& handler);
    bool Handle(ConnectionId id, Service& service, std::string_view message);
    // Whether the message is within the limits of size and rate.
    bool Admit(Connection& connection, std::string_view message);
    // Forgets the connection and answers its peer, or null when it has already ended.
    Peer* Release(ConnectionId id);
    void CloseSilentConnections();
    void ReportEnded();

    Config config;
    Environment& environment;
    TokenStore tokens;
    Site site;
    SignInDeadline signInDeadline;
    // The backend grants them and the rooms honour them.
    Invitations invitations;
    std::unordered_map<ConnectionId, Connection> connections;
    std::priority_queue<SilenceCheck, std::vector<SilenceCheck>, std::greater<>> silenceChecks;
    std::vector<Ended> ended;
    ConnectionId lastId = 0;
    std::size_t faults = 0;
    std::map<std::string_view, std::unique_ptr<Service>> services;
};

}  // namespace server
