#include "server/worker_service.h"

#include <exception>
#include <utility>

#include "server/environment.h"

namespace server {

WorkerService::WorkerService(ServiceHost& host, StorageWorker& worker, Environment& environment,
                             Database& database, std::chrono::seconds tokenLifetime,
                             const Make& make)
    : host(host),
      worker(worker),
      tokens(database, environment, tokenLifetime),
      deferred(environment, tokens),
      behind(make(deferred, tokens)) {}

void WorkerService::OnOpen(ConnectionId connection) {
    Run(connection, 0, [this, connection, address = std::string(host.AddressOf(connection))] {
        deferred.addresses[connection] = address;
        behind->OnOpen(connection);
    });
}

// A connection that the service behind has closed hears no more, though its messages had already
// been handed on.
void WorkerService::OnMessage(ConnectionId connection, std::string_view message) {
    Run(connection, behind->CostOf(message), [this, connection, message = std::string(message)] {
        if (deferred.addresses.contains(connection)) behind->OnMessage(connection, message);
    });
}

// The address is forgotten even if the service behind fails to.
void WorkerService::OnClose(ConnectionId connection) {
    Run(connection, 0, [this, connection] {
        const auto forget = [&] { deferred.addresses.erase(connection); };
        try {
            behind->OnClose(connection);
        } catch (...) {
            forget();
            throw;
        }
        forget();
    });
}

void WorkerService::OnTick() {
    Run(0, 0, [this] { behind->OnTick(); });
}

template <typename Work>
void WorkerService::Run(ConnectionId connection, double cost, Work work) {
    worker.Run(
        [this, connection, work = std::move(work)]() -> StorageWorker::Outcome {
            std::exception_ptr failure;
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            return
                [&host = host, effects = std::exchange(deferred.effects, {}), failure, connection] {
                    for (const Effect& effect : effects) Apply(host, effect);
                    if (!failure) return;
                    if (connection != 0) host.Close(connection);
                    std::rethrow_exception(failure);
                };
        },
        cost);
}

void WorkerService::Apply(ServiceHost& host, const Effect& effect) {
    switch (effect.kind) {
        case Effect::Kind::Send:
            return host.Send(effect.connection, effect.message);
        case Effect::Kind::SendReplacing:
            return host.SendReplacing(effect.connection, effect.message);
        case Effect::Kind::Close:
            return host.Close(effect.connection);
        case Effect::Kind::SignedIn:
            return host.SignedIn(effect.connection);
    }
}

void WorkerService::Deferred::Send(ConnectionId connection, std::string_view message) {
    effects.push_back({Effect::Kind::Send, connection, std::string(message)});
}

void WorkerService::Deferred::SendReplacing(ConnectionId connection, std::string_view message) {
    effects.push_back({Effect::Kind::SendReplacing, connection, std::string(message)});
}

void WorkerService::Deferred::Close(ConnectionId connection) {
    addresses.erase(connection);
    effects.push_back({Effect::Kind::Close, connection, {}});
}

void WorkerService::Deferred::SignedIn(ConnectionId connection) {
    effects.push_back({Effect::Kind::SignedIn, connection, {}});
}

std::chrono::milliseconds WorkerService::Deferred::Now() const {
    return environment.Uptime();
}

std::uint64_t WorkerService::Deferred::RandomBelow(std::uint64_t bound) {
    return server::RandomBelow(environment, bound);
}

bool WorkerService::Deferred::VerifyRealtimeToken(std::string_view playerId,
                                                  std::string_view token) {
    return tokens.OwnerOf(TokenStore::Purpose::Realtime, token) == playerId;
}

std::string_view WorkerService::Deferred::AddressOf(ConnectionId connection) const {
    const auto found = addresses.find(connection);
    return found == addresses.end() ? std::string_view() : found->second;
}

}  // namespace server
