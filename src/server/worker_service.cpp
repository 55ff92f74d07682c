#include "server/worker_service.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "server/environment.h"
#include "server/store/token_store.h"

namespace server {

WorkerService::WorkerService(ServiceHost& host, StorageWorker& worker, Environment& environment,
                             TokenStore& tokens, const Make& make)
    : host(host),
      worker(worker),
      deferred(environment, tokens),
      behind(make(deferred,
                  [this](Task task) {
                      deferred.effects.push_back({Effect::Kind::Run, 0, {}, std::move(task)});
                  })),
      due(behind->NextTick()) {}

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

// One tick waits for the worker at a time.
void WorkerService::OnTick() {
    if (tickWaits || !due || host.Now() < *due) return;
    tickWaits = true;
    try {
        Run(kTick, 0, [this] { behind->OnTick(); });
    } catch (...) {
        tickWaits = false;
        throw;
    }
}

// What the work asked of the server is taken before its outcome is made, so that should making it
// fail, none of it is done with another call's. Should the work or one of its effects fail, the
// others are still done, and then the connection is closed.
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
            std::vector<Effect> effects = std::exchange(deferred.effects, {});
            const std::optional<std::chrono::milliseconds> next = behind->NextTick();
            return [this, effects = std::move(effects), failure, connection, next] {
                Done(connection, next);
                std::exception_ptr failed = failure;
                for (const Effect& effect : effects) {
                    try {
                        Apply(host, effect);
                    } catch (...) {
                        if (!failed) failed = std::current_exception();
                    }
                }
                if (!failed) return;
                if (connection != kTick) host.Close(connection);
                std::rethrow_exception(failed);
            };
        },
        cost,
        [this, connection] {
            Done(connection, due);
            if (connection != kTick) host.Close(connection);
            throw std::runtime_error("a storage call gave no answer");
        });
}

// While a tick waits, what the calls before it read of the next one is already past.
void WorkerService::Done(ConnectionId connection, std::optional<std::chrono::milliseconds> next) {
    if (connection == kTick) tickWaits = false;
    if (!tickWaits) due = next;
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
            return host.SignedIn(effect.connection, effect.message);
        case Effect::Kind::Run:
            return effect.task();
    }
}

void WorkerService::Deferred::Send(ConnectionId connection, std::string_view message) {
    effects.push_back({Effect::Kind::Send, connection, std::string(message), {}});
}

void WorkerService::Deferred::SendReplacing(ConnectionId connection, std::string_view message) {
    effects.push_back({Effect::Kind::SendReplacing, connection, std::string(message), {}});
}

void WorkerService::Deferred::Close(ConnectionId connection) {
    addresses.erase(connection);
    effects.push_back({Effect::Kind::Close, connection, {}, {}});
}

void WorkerService::Deferred::SignedIn(ConnectionId connection, std::string_view account) {
    effects.push_back({Effect::Kind::SignedIn, connection, std::string(account), {}});
}

std::chrono::milliseconds WorkerService::Deferred::Now() const {
    return environment.Uptime();
}

std::uint64_t WorkerService::Deferred::RandomBelow(std::uint64_t bound) {
    return server::RandomBelow(environment, bound);
}

// The worker may read the database at once.
void WorkerService::Deferred::VerifyRealtimeToken(ConnectionId connection, std::string playerId,
                                                  std::string token, TokenAnswer answer) {
    if (!addresses.contains(connection)) return;
    answer(tokens.OwnerOf(TokenStore::Purpose::Realtime, token) == playerId);
}

std::string_view WorkerService::Deferred::AddressOf(ConnectionId connection) const {
    const auto found = addresses.find(connection);
    return found == addresses.end() ? std::string_view() : found->second;
}

}  // namespace server
