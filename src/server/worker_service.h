#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/service.h"
#include "server/storage_worker.h"

namespace server {

class Environment;
class TokenStore;

// A service whose handlers wait on the database, run on the storage worker. The relay's thread
// hands on each opening, message, closing and tick; the service behind sees them in the same
// order, on the worker, through a host that keeps what it asks of the server for the relay's
// thread to do once the call is done. Its CostOf is asked on the relay's thread, so it may read
// nothing that the handlers change.
class WorkerService final : public Service {
public:
    using Task = std::function<void()>;
    // Has the task run on the relay's thread once the call that asks for it is done, in its turn
    // among what the call asked of the server.
    using AfterCall = std::function<void(Task task)>;
    // Makes the service behind for the host that the worker gives it.
    using Make = std::function<std::unique_ptr<Service>(ServiceHost& host, AfterCall afterCall)>;

    // What it is given by reference must outlive it; the worker must stop before it goes. The
    // tokens are read on the worker.
    WorkerService(ServiceHost& host, StorageWorker& worker, Environment& environment,
                  TokenStore& tokens, const Make& make);

    double CostOf(std::string_view message) const override { return behind->CostOf(message); }
    void OnOpen(ConnectionId connection) override;
    void OnMessage(ConnectionId connection, std::string_view message) override;
    void OnClose(ConnectionId connection) override;
    void OnTick() override;
    // As the service behind said when its last call was done; nothing while a tick waits.
    std::optional<std::chrono::milliseconds> NextTick() const override {
        return tickWaits ? std::nullopt : due;
    }

private:
    // What the service behind asked of the server during one call.
    struct Effect {
        enum class Kind { Send, SendReplacing, Close, SignedIn, Run };
        Kind kind;
        ConnectionId connection;
        // What is sent, or the account that signed in.
        std::string message;
        Task task;
    };

    // The server as the worker sees it. Only the worker's thread uses it.
    class Deferred final : public ServiceHost {
    public:
        Deferred(Environment& environment, TokenStore& tokens)
            : environment(environment), tokens(tokens) {}

        void Send(ConnectionId connection, std::string_view message) override;
        void SendReplacing(ConnectionId connection, std::string_view message) override;
        void Close(ConnectionId connection) override;
        void SignedIn(ConnectionId connection, std::string_view account) override;
        std::chrono::milliseconds Now() const override;
        std::uint64_t RandomBelow(std::uint64_t bound) override;
        void VerifyRealtimeToken(ConnectionId connection, std::string playerId, std::string token,
                                 TokenAnswer answer) override;
        std::string_view AddressOf(ConnectionId connection) const override;

        // The addresses of the connections open, as the server gave them, less those closed.
        std::map<ConnectionId, std::string> addresses;
        std::vector<Effect> effects;

    private:
        Environment& environment;
        TokenStore& tokens;
    };

    // What a tick is run for in place of a connection.
    static constexpr ConnectionId kTick = 0;

    // Runs the work on the worker and answers what the relay's thread then does: what the work
    // asked of the server and, if it failed, the end of the connection, with the failure passed
    // on to be counted.
    template <typename Work>
    void Run(ConnectionId connection, double cost, Work work);
    // Called on the relay's thread when a call is done, with when the service behind then said
    // its next tick was due.
    void Done(ConnectionId connection, std::optional<std::chrono::milliseconds> next);
    static void Apply(ServiceHost& host, const Effect& effect);

    ServiceHost& host;
    StorageWorker& worker;
    Deferred deferred;
    std::unique_ptr<Service> behind;
    // Read on the relay's thread; the outcome of every call brings it up to date, but while a
    // tick waits only that tick's does.
    std::optional<std::chrono::milliseconds> due;
    bool tickWaits = false;
};

}  // namespace server
