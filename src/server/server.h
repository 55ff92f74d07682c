#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/config.h"
#include "server/ledger/budget.h"
#include "server/ledger/call_queue.h"
#include "server/ledger/places.h"
#include "server/ledger/rate_limiter.h"
#include "server/ledger/rate_shares.h"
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
    // Asks that the peer's next message be read only after the wait: its address has sent as much
    // as it may for now. False when the peer cannot wait, and is to be closed instead.
    virtual bool HoldReads(std::chrono::milliseconds /*wait*/) { return false; }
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
    // Of those, the sockets beyond Config::maxConnections that may still fetch a page, and what one
    // address may take of them.
    static constexpr std::size_t kSocketsForPages = 16;
    static constexpr std::size_t kSocketsForPagesPerAddress = 4;
    // What the connections of one address, and all of them, may hold while their tokens are
    // checked. Beyond the second, the address that holds the most loses its connections that hold.
    static constexpr std::size_t kMaxHeldBytesPerAddress = std::size_t{4} * 1024 * 1024;
    static constexpr std::size_t kMaxHeldBytes = std::size_t{32} * 1024 * 1024;
    // Signed-in connections. A device needs one connection for each service, and its new one
    // replaces the old as it reconnects; two let an account overlap while that happens. Four
    // devices behind one router use 16 on an address, and twice that covers their reconnecting.
    // How long a connection beyond its address's share of the message rate is not read. One
    // message a second of each of an address's connections is well within its share.
    static constexpr std::chrono::milliseconds kHeldReads{1000};
    static constexpr std::size_t kSignedInPerAccount = 2;
    // What a connection replaced so costs its account's address, in new connections: a device that
    // reconnects now and then does not notice, and a crowd that signs in as one account on every
    // connection opens a fifth as fast.
    static constexpr double kReplacedConnectionCost = 4;
    static constexpr std::size_t kSignedInPerAddress = 32;
    // TLS handshakes under way, of one address and of all, which the socket layer does beside the
    // relay's thread. Four devices behind one router open 16 connections at once.
    static constexpr std::size_t kHandshakesPerAddress = 16;
    static constexpr std::size_t kHandshakesInAll = 128;
    // And how many begin: a household fetches its pictures each on a socket of its own, and all
    // together about what the handshakes' threads do in a second.
    static constexpr Rate kHandshakeRatePerAddress = {.perSecond = 50, .burst = 200};
    static constexpr Rate kHandshakeRateOverall = {.perSecond = 1000, .burst = 2000};
    // What a household spends at most, of messages and of handshakes: once all addresses together
    // have spent theirs, an address that has spent no more lately still passes, and so does one
    // that has spent no more than its even part of the rate in all. Four devices
    // behind one router keep 16 connections, each with a keep-alive every 3 s, and play, chat and
    // come back now and then.
    static constexpr Rate kHouseholdMessages = {.perSecond = 20, .burst = 400};
    static constexpr Rate kHouseholdHandshakes = {.perSecond = 2, .burst = 64};

    // A socket's place, from its accept to its end.
    using SocketPlace = Places::Holding;
    struct Admitted {
        SocketPlace place = 0;
        // The place is one of those kept for pages: it may carry one plain GET and nothing else.
        bool pagesOnly = false;
    };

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

    // The socket layer asks before it serves a socket accepted from the address, before any TLS or
    // HTTP work, and closes it at once when the answer is nothing: the address, one of its wider
    // networks or all of them have opened as many connections lately as the connection rate allows,
    // or the address has as many sockets as it may, or the server is full and nobody is to make
    // way. A full server makes way by ending the newest socket of the biggest holder, through the
    // dropper, and else lets in a few sockets for pages. Every socket let in is ended with
    // SocketEnded, whatever it turned out to carry.
    std::optional<Admitted> SocketOpened(std::string_view address);
    // Whether the address opens sockets beyond its rate now, as when SocketOpened refused one for
    // that, not for a full server.
    bool ConnectsTooFast(std::string_view address);
    void SocketEnded(SocketPlace place);
    // Ends a socket that has not become a connection, at once. The socket layer sets it.
    void SetSocketDropper(std::function<void(SocketPlace)> drop) { dropSocket = std::move(drop); }
    // Before a socket's TLS handshake, which it charges to the handshake rate. False when its
    // address has begun as many lately as it may, or has as many under way as it may, or all have
    // and nobody is to make way, and the socket is to be closed. The newest handshake of
    // the biggest holder makes way through the dropper, its socket with it.
    bool HandshakeBegins(SocketPlace place, std::string_view address);
    void HandshakeEnded(SocketPlace place) { handshakes.Release(place); }
    // Charges frames that never reach the server as messages, such as WebSocket pings, to the
    // address's message rate. False when the connection that sent them is to end.
    bool ChargeFrames(std::string_view address, double frames);

    // Nothing when no service lives at the path, or when, for a peer that comes without a socket
    // place, the server is full and nobody is to make way, or the address or all of them have
    // opened as many connections lately as the connection rate allows. A connection carried by a
    // socket takes over that socket's place. The peer must stay until its Close is called or
    // Disconnected is called for it. The address is where it comes from, as AddressOf answers it.
    std::optional<ConnectionId> Accept(std::string_view path, Peer& peer, std::string address,
                                       SocketPlace place = 0);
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
    std::optional<std::chrono::milliseconds> LastHeard(ConnectionId id) const override;
    void SignedIn(ConnectionId id, std::string_view account) override;

private:
    struct Connection {
        Peer* peer;
        Service* service;
        std::string address;
        std::chrono::milliseconds lastHeard;
        RateLimiter messages;
        RateLimiter bytes;
        SocketPlace place = 0;
        // Whether the place was taken for the connection itself, not for a socket.
        bool ownsPlace = false;
        // The service's path and the account, once signed in.
        std::string signedInAs;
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
    // Takes a place for a newcomer from the address, ending the holding that makes way for it.
    std::optional<SocketPlace> TakePlace(Places& places, std::string_view address);
    // Ends what holds the place at once: its connection, or its bare socket.
    void DropPlace(SocketPlace place);
    // Charges the signed-in connection to its account and address, ending the account's oldest
    // beyond its share. False when the address has as many as it may.
    bool ChargeSignIn(ConnectionId id, Connection& connection, std::string_view account);
    void ReleaseSignIn(ConnectionId id, Connection& connection);
    // Ends the connection at once, with nothing more delivered.
    void Drop(ConnectionId id);

    Config config;
    Environment& environment;
    std::unique_ptr<StorageWorker> storage;
    // Both are used on the storage worker only.
    TokenStore tokens;
    // New accounts, and the new people of the social service, spend from it.
    RateShares signUps;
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
    // The ledger of the ways in. Each new socket costs a handshake and a sign-in, and each message
    // and frame its reading and answering.
    RateShares newConnections;
    RateShares messages;
    Places sockets;
    Places pages;
    Places handshakes;
    RateShares handshakeRate;
    std::unordered_map<SocketPlace, ConnectionId> connectionAt;
    SocketPlace lastPlace = 0;
    std::function<void(SocketPlace)> dropSocket;
    Places signedIn;
    // The signed-in connections of each account on each service, the oldest first.
    std::unordered_map<std::string, std::set<ConnectionId>> signedInByAccount;
    ConnectionId lastId = 0;
    std::size_t faults = 0;
    std::chrono::milliseconds nextForgetting{};
    std::chrono::milliseconds lastTick{};
    std::map<std::string_view, std::unique_ptr<Service>> services;
};

}  // namespace server
