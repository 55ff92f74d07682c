#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/config.h"
#include "server/ledger/budget.h"
#include "server/ledger/call_queue.h"
#include "server/ledger/network_budget.h"
#include "server/ledger/rate_limiter.h"
#include "server/ledger/shares.h"
#include "server/ledger/sign_in_deadline.h"
#include "server/rooms/invitations.h"
#include "server/service.h"
#include "server/site.h"
#include "server/storage_worker.h"
#include "server/store/database.h"
#include "server/store/token_store.h"

namespace server {

// The server's end of one connection, as the socket layer or the simulator carries it. Neither
// operation may call back into the server.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void Send(std::string_view message) = 0;
    // Sends the message in place of the one last sent so, if that one has not gone out yet.
    virtual void SendReplacing(std::string_view message) { Send(message); }
    // The server has let go of this peer: it delivers what was sent, then ends the connection.
    virtual void Close() = 0;
    // The server has let go of this peer, which is to end at once, with nothing more delivered.
    virtual void Drop() { Close(); }
};

// All of the server's logic, without sockets: it guards the connections and passes their messages
// to the services. The environment and the database must outlive it. No failure inside it, a
// failed allocation included, ends more than the connection that it was working for.
class Server final : public ServiceHost {
public:
    static constexpr std::chrono::milliseconds kTickInterval{100};
    // Descriptors that the connections never take: for the database, the listener, the log, plain
    // HTTP sockets beyond the limit (so that /health answers a full server) and an administrator.
    static constexpr std::size_t kReservedDescriptors = 64;
    // Of those, the sockets beyond Config::maxConnections that may still fetch a page.
    static constexpr std::size_t kSocketsForPages = 16;
    // What the connections of one address, and all of them, may hold while their tokens are
    // checked. Beyond the second, the address that holds the most loses its connections that hold.
    static constexpr std::size_t kMaxHeldBytesPerAddress = std::size_t{4} * 1024 * 1024;
    static constexpr std::size_t kMaxHeldBytes = std::size_t{32} * 1024 * 1024;

    // The limit on connections that a process able to open `descriptors` can keep: the setting,
    // or for 0 as many as there are, less the reserve.
    static std::size_t ConnectionLimit(std::size_t setting, std::size_t descriptors);

    // Only the storage worker uses the database: the calls of the backend and the social service,
    // and the checks of tokens. Given `storageDone`, the worker runs on a thread of its own, which
    // calls it whenever the relay's thread is to call FinishStorageCalls soon; otherwise the
    // worker runs inline, at once.
    Server(Config settings, Environment& environment, Database& database,
           std::function<void()> storageDone = {});
    // Stops the storage worker first.
    ~Server() override;

    // The socket layer asks before it serves a socket accepted from the address. False when the
    // address, one of its wider networks or the whole server has as many sockets as it may, and
    // this one is to be closed at once. A full server drops its oldest connection that has not
    // signed in instead, if it has one. Every socket let in is ended with SocketEnded, whatever it
    // turned out to carry.
    bool SocketOpened(std::string_view address);
    void SocketEnded(std::string_view address);

    // Nothing when no service lives at the path, the server is full and has no connection that has
    // not signed in to drop in its place, or the address or all of them have opened as many
    // connections lately as the connection rate allows. The peer must stay until its Close is
    // called or Disconnected is called for it. The address is where it comes from, as AddressOf
    // answers it.
    std::optional<ConnectionId> Accept(std::string_view path, Peer& peer, std::string address);
    void Receive(ConnectionId id, std::string_view message);
    void Disconnected(ConnectionId id);
    // Also runs the calls that waited for the request budget.
    void Tick();
    // The Now() before which Tick has nothing to do. Anything that the server is given may bring it
    // nearer.
    std::chrono::milliseconds NextTick() const;
    // Does what the storage worker's calls answered, such as sending their replies, and hands it
    // the calls that waited for room.
    void FinishStorageCalls();
    // Stops the storage worker: what it was yet to do is dropped. Call it before what its done
    // callback uses goes away.
    void StopStorage() { storage->Stop(); }
    // How often a service's handler has failed. Nothing that a peer sends should cause that.
    std::size_t Faults() const { return faults; }

    // What the service at the path charges the request budgets for the message, 0 for no service.
    double CostOf(std::string_view path, std::string_view message) const;

    // What one connection may send. The socket layer holds its frames to the same rate.
    const Rate& MessageRate() const { return config.messageRate; }
    // Whether the connection has yet to say who it is.
    bool AwaitsSignIn(ConnectionId id) const { return signInDeadline.Awaits(id); }

    // What a plain HTTP GET of the target answers, or null. It lives as long as the server.
    const Page* FindPage(std::string_view target) const { return site.Find(target); }

    void Send(ConnectionId id, std::string_view message) override;
    void SendReplacing(ConnectionId id, std::string_view message) override;
    void Close(ConnectionId id) override;
    std::chrono::milliseconds Now() const override;
    std::uint64_t RandomBelow(std::uint64_t bound) override;
    void VerifyRealtimeToken(ConnectionId id, std::string playerId, std::string token,
                             TokenAnswer answer) override;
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

    // What came from a connection while its token was checked.
    struct Held {
        std::string address;
        std::vector<std::string> messages;
        std::size_t bytes = 0;
    };

    template <typename Work>
    bool Survives(const Work& work);
    // Hands the message to the service, or holds it while the connection's token is checked.
    bool Handle(ConnectionId id, Service& service, std::string_view message);
    bool Hold(Held& held, std::string_view message);
    // Forgets what the connection holds, and answers it.
    std::vector<std::string> StopHolding(ConnectionId id);
    // Ends the connections of the address that holds the most.
    void EndLargestHolding();
    void AnswerTokenCheck(ConnectionId id, bool valid, const TokenAnswer& answer);
    // Runs the call now or has it wait for the budget. False when the connection is to be closed.
    bool Submit(ConnectionId id, const Connection& connection, std::string_view message);
    void RunWaitingCalls();
    void RunStorageOutcomes();
    // Whether the message is within the limits of size and rate.
    bool Admit(Connection& connection, std::string_view message);
    // Forgets the connection and answers its peer, or null when it has already ended.
    Peer* Release(ConnectionId id);
    void CloseSilentConnections();
    void ReportEnded();
    // Makes way for a newcomer. False when everybody has signed in.
    bool DropOldestStranger();
    // Ends the connection at once, with nothing more delivered.
    void Drop(ConnectionId id);

    Config config;
    Environment& environment;
    std::unique_ptr<StorageWorker> storage;
    // Both are used on the storage worker only.
    TokenStore tokens;
    // New accounts, and the new people of the social service, spend from it.
    NetworkBudget signUps;
    // The connections whose tokens are being checked, and the bytes that they hold by address.
    std::unordered_map<ConnectionId, Held> checking;
    Shares heldBytes;
    Site site;
    SignInDeadline signInDeadline;
    CallQueue calls;
    // The backend grants them and the rooms honour them.
    Invitations invitations;
    std::unordered_map<ConnectionId, Connection> connections;
    std::priority_queue<SilenceCheck, std::vector<SilenceCheck>, std::greater<>> silenceChecks;
    std::vector<Ended> ended;
    ByAddress<std::size_t> socketsByAddress;
    // Each new connection costs a handshake and a sign-in.
    Budget newConnections;
    std::size_t sockets = 0;
    ConnectionId lastId = 0;
    std::size_t faults = 0;
    std::chrono::milliseconds nextForgetting{};
    std::chrono::milliseconds lastTick{};
    std::map<std::string_view, std::unique_ptr<Service>> services;
};

}  // namespace server
