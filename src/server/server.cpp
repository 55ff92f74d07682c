#include "server/server.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/runtime/log.h"
#include "protocol/envelope.h"
#include "server/backend/backend_service.h"
#include "server/backend/social_service.h"
#include "server/environment.h"
#include "server/ledger/source_address.h"
#include "server/rooms/chat_service.h"
#include "server/rooms/room_service.h"
#include "server/worker_service.h"

namespace server {
namespace {

// How often the budgets forget the addresses that have gone quiet, and the invitations expire.
constexpr std::chrono::seconds kForgettingInterval{10};

// A token is looked up by its hash, as a plain read.
constexpr double kTokenCheckCost = 1;

// A limit of 0 is none.
std::size_t PlacesIn(std::size_t limit) {
    return limit == 0 ? std::numeric_limits<std::size_t>::max() : limit;
}

std::unique_ptr<StorageWorker> MakeStorageWorker(std::function<void()> done) {
    if (!done) return std::make_unique<StorageWorker>();
    return std::make_unique<StorageWorker>(std::move(done));
}

}  // namespace

// A fault in one handler must not take the other players down with it.
template <typename Work>
bool Server::Survives(const Work& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        ++faults;
        engine::LogError("A service failed: {}", error.what());
    } catch (...) {
        ++faults;
        engine::LogError("A service failed");
    }
    return false;
}

std::size_t Server::ConnectionLimit(std::size_t setting, std::size_t descriptors) {
    // A process allowed very few keeps half of them back.
    const std::size_t openable = descriptors - std::min(kReservedDescriptors, descriptors / 2);
    return setting == 0 ? openable : std::min(setting, openable);
}

Server::Server(Config settings, Environment& environment, Database& database,
               std::function<void()> storageDone)
    : config(std::move(settings)),
      environment(environment),
      storage(MakeStorageWorker(std::move(storageDone))),
      tokens(database, environment, config.tokenLifetime),
      signUps(SignUpShares(config.signUpsPerAddress, config.signUpsOverall)),
      site(config.shareDirectory),
      signInDeadline(*this, config.signInDeadline),
      calls(config.requestCostPerAddress, config.requestCostOverall),
      newConnections(config.connectionRatePerAddress, config.connectionRateOverall),
      messages(config.messageRatePerAddress, config.messageRateOverall,
               Sparing{.least = kHouseholdMessages, .evenParts = true}),
      sockets(config.connectionsPerAddress, PlacesIn(config.maxConnections)),
      pages(kSocketsForPagesPerAddress, kSocketsForPages),
      handshakes(kHandshakesPerAddress, kHandshakesInAll),
      handshakeRate(kHandshakeRatePerAddress, kHandshakeRateOverall,
                    Sparing{.least = kHouseholdHandshakes, .evenParts = true}),
      signedIn(kSignedInPerAddress, PlacesIn(0)) {
    // A challenge lets its target into the challenger's rooms, which the rooms honour.
    const auto makeBackend = [&](ServiceHost& host, WorkerService::AfterCall afterCall) {
        auto invite = [this, afterCall = std::move(afterCall)](const std::string& room,
                                                               const std::string& guest,
                                                               const Invitations::Inviter& by) {
            afterCall([this, room, guest, player = std::string(by.playerId),
                       address = std::string(by.address)] {
                invitations.Grant(room, guest, {player, address}, Now());
            });
        };
        return std::make_unique<BackendService>(host, environment, database, tokens, config,
                                                signUps, std::move(invite));
    };
    const auto makeSocial = [&](ServiceHost& host, const WorkerService::AfterCall&) {
        return std::make_unique<SocialService>(host, environment, database, tokens, signUps);
    };
    services[protocol::kBackendPath] =
        std::make_unique<WorkerService>(*this, *storage, environment, tokens, makeBackend);
    services[protocol::kSocialPath] =
        std::make_unique<WorkerService>(*this, *storage, environment, tokens, makeSocial);
    auto rooms = std::make_unique<RoomService>(*this, invitations, config);
    services[protocol::kChatPath] = std::make_unique<ChatService>(*this, *rooms, config.noticeRate);
    services[protocol::kRealtimePath] = std::move(rooms);
}

Server::~Server() {
    storage->Stop();
}

// Refusing is the cheapest answer, so the rate is looked at before anything else. Only a
// WebSocket connection spends it, as it is upgraded: the pictures that a household fetches do not.
std::optional<Server::Admitted> Server::SocketOpened(std::string_view address) {
    bool inRate = false;
    if (!Survives([&] { inRate = newConnections.Allows(address, 1, Now()); }) || !inRate) {
        return std::nullopt;
    }
    std::optional<SocketPlace> place;
    if (!Survives([&] { place = TakePlace(sockets, address); })) return std::nullopt;
    if (place) return Admitted{.place = *place};
    // Only a full server keeps sockets for pages, and never for an address beyond its share, of
    // which they are part.
    const std::size_t held = sockets.Of(address) + pages.Of(address);
    if (sockets.Total() < sockets.Cap() || held >= config.connectionsPerAddress)
        return std::nullopt;
    if (!Survives([&] { place = TakePlace(pages, address); }) || !place) return std::nullopt;
    return Admitted{.place = *place, .pagesOnly = true};
}

bool Server::ConnectsTooFast(std::string_view address) {
    bool inRate = true;
    return Survives([&] { inRate = newConnections.Allows(address, 1, Now()); }) && !inRate;
}

void Server::SocketEnded(SocketPlace place) {
    sockets.Release(place);
    pages.Release(place);
    handshakes.Release(place);
}

bool Server::HandshakeBegins(SocketPlace place, std::string_view address) {
    bool inRate = false;
    if (!Survives([&] { inRate = handshakeRate.Allows(address, 1, Now()); }) || !inRate) {
        return false;
    }
    Places::Verdict verdict;
    if (!Survives([&] { verdict = handshakes.Ask(address); }) || !verdict.admitted) return false;
    handshakeRate.Spend(address, 1, Now());
    if (verdict.givesWay) DropPlace(*verdict.givesWay);
    return Survives([&] { handshakes.Take(place, address); });
}

std::optional<Server::SocketPlace> Server::TakePlace(Places& places, std::string_view address) {
    const Places::Verdict verdict = places.Ask(address);
    if (!verdict.admitted) return std::nullopt;
    if (verdict.givesWay) DropPlace(*verdict.givesWay);
    const SocketPlace place = ++lastPlace;
    places.Take(place, address);
    return place;
}

// Whoever holds the most may be one of many sockets that hold places and do nothing; the newcomer
// may be a player. The place is free at once, not after a farewell.
void Server::DropPlace(SocketPlace place) {
    sockets.Release(place);
    pages.Release(place);
    handshakes.Release(place);
    if (const auto found = connectionAt.find(place); found != connectionAt.end()) {
        Drop(found->second);
        ReportEnded();
    }
    if (dropSocket) Survives([&] { dropSocket(place); });
}

bool Server::ChargeFrames(std::string_view address, double frames) {
    bool kept = false;
    return Survives([&] { kept = messages.Spend(address, frames, Now()); }) && kept;
}

std::optional<ConnectionId> Server::Accept(std::string_view path, Peer& peer, std::string address,
                                           SocketPlace place) {
    const auto found = services.find(path);
    // A socket that made way while it was upgraded has no place left to take over.
    const bool placeLost = place != 0 && !sockets.Holds(place);
    if (found == services.end() || placeLost) return std::nullopt;
    bool inRate = false;
    if (!Survives([&] { inRate = newConnections.Spend(address, 1, Now()); }) || !inRate) {
        return std::nullopt;
    }
    const bool ownsPlace = place == 0;
    if (ownsPlace) {
        std::optional<SocketPlace> taken;
        if (!Survives([&] { taken = TakePlace(sockets, address); }) || !taken) return std::nullopt;
        place = *taken;
    }

    const ConnectionId id = ++lastId;
    Service& service = *found->second;
    const bool opened = Survives([&] {
        connections.emplace(
            id,
            Connection{&peer, &service, std::move(address), Now(), {}, {}, place, ownsPlace, {}});
        connectionAt.emplace(place, id);
        silenceChecks.emplace(Now(), id);
        signInDeadline.Start(id);
    });
    if (!opened) {
        connections.erase(id);
        connectionAt.erase(place);
        signInDeadline.Cancel(id);
        if (ownsPlace) sockets.Release(place);
        return std::nullopt;
    }
    if (!Survives([&] { service.OnOpen(id); })) Close(id);
    ReportEnded();
    return id;
}

void Server::Receive(ConnectionId id, std::string_view message) {
    const auto found = connections.find(id);
    if (found == connections.end()) return;

    Connection& connection = found->second;
    bool kept = Admit(connection, message);
    if (kept && message == protocol::kKeepAlive) {
        kept = Survives([&] { connection.peer->Send(protocol::kKeepAlive); });
    } else if (kept) {
        kept = Submit(id, connection, message);
    }
    if (!kept) Close(id);
    ReportEnded();
}

double Server::CostOf(std::string_view path, std::string_view message) const {
    const auto found = services.find(path);
    return found == services.end() ? 0 : found->second->CostOf(message);
}

bool Server::Submit(ConnectionId id, const Connection& connection, std::string_view message) {
    double cost = 0;
    if (!Survives([&] { cost = connection.service->CostOf(message); })) return false;
    if (calls.RunsNow(id, connection.address, cost, Now())) {
        return Handle(id, *connection.service, message);
    }
    bool waits = false;
    const bool survived = Survives([&] {
        waits = calls.Wait(connection.address, {id, std::string(message), cost});
    });
    return survived && waits;
}

// False when the connection is to be closed.
bool Server::Handle(ConnectionId id, Service& service, std::string_view message) {
    if (const auto held = checking.find(id); held != checking.end()) {
        return Hold(held->second, message);
    }
    return Survives([&] { service.OnMessage(id, message); });
}

// As much as may wait for the request budget may wait for a token. A sender whose address holds
// the most when all hold too much is refused; otherwise that address loses what it holds.
bool Server::Hold(Held& held, std::string_view message) {
    const std::size_t bytes = held.bytes + message.size();
    if (held.messages.size() >= CallQueue::kMaxWaitingMessages ||
        bytes > CallQueue::kMaxWaitingBytes ||
        heldBytes.Of(held.address) + message.size() > kMaxHeldBytesPerAddress) {
        return false;
    }
    if (!Survives([&] { held.messages.emplace_back(message); })) return false;
    if (!Survives([&] { heldBytes.Add(held.address, message.size()); })) {
        held.messages.pop_back();
        return false;
    }
    held.bytes = bytes;
    while (heldBytes.Total() > kMaxHeldBytes) {
        if (heldBytes.Largest() == held.address) return false;
        EndLargestHolding();
    }
    return true;
}

std::vector<std::string> Server::StopHolding(ConnectionId id) {
    const auto found = checking.find(id);
    if (found == checking.end()) return {};
    heldBytes.Remove(found->second.address, found->second.bytes);
    std::vector<std::string> messages = std::move(found->second.messages);
    checking.erase(found);
    return messages;
}

void Server::EndLargestHolding() {
    const std::string address(heldBytes.Largest());
    std::vector<ConnectionId> holders;
    for (const auto& [id, held] : checking) {
        if (held.address == address && held.bytes > 0) holders.push_back(id);
    }
    for (const ConnectionId id : holders) Close(id);
}

void Server::RunWaitingCalls() {
    const std::chrono::milliseconds now = Now();
    std::optional<CallQueue::Call> call;
    // What waited for the budget waits on while the worker has enough ahead of it. A call that
    // the budget allows at once goes to the worker even then: the budget bounds those, and
    // holding them here would put an honest call behind the large ones that wait for the overall
    // budget, whose turns it may not pass.
    while (!storage->Full() && Survives([&] { call = calls.Next(now); }) && call) {
        const auto found = connections.find(call->connection);
        if (found == connections.end()) continue;
        if (!Handle(call->connection, *found->second.service, call->message)) {
            Close(call->connection);
        }
        ReportEnded();
    }
    if (now >= nextForgetting) {
        nextForgetting = now + kForgettingInterval;
        calls.ForgetIdle(now);
        newConnections.ForgetIdle(now);
        messages.ForgetIdle(now);
        handshakeRate.ForgetIdle(now);
        invitations.ForgetExpired(now);
    }
}

void Server::Disconnected(ConnectionId id) {
    Release(id);
    ReportEnded();
}

void Server::FinishStorageCalls() {
    RunStorageOutcomes();
    RunWaitingCalls();
}

void Server::RunStorageOutcomes() {
    for (const StorageWorker::Outcome& outcome : storage->Finished()) {
        Survives(outcome);
        ReportEnded();
    }
}

// What the worker answered is done here too, should the word that it was done have been lost.
void Server::Tick() {
    lastTick = Now();
    RunStorageOutcomes();
    Survives([&] { CloseSilentConnections(); });
    // Nothing waits to be delivered to those, and their sockets are freed at once.
    Survives([&] { signInDeadline.EndOverdue([this](ConnectionId id) { Drop(id); }); });
    ReportEnded();
    RunWaitingCalls();
    for (const auto& entry : services) {
        Survives([&] { entry.second->OnTick(); });
        ReportEnded();
    }
}

// Waiting calls are retried at every tick, as the budget refills.
std::chrono::milliseconds Server::NextTick() const {
    std::chrono::milliseconds next = nextForgetting;
    const auto bring = [&next](std::optional<std::chrono::milliseconds> due) {
        if (due) next = std::min(next, *due);
    };
    if (calls.HasWaiting()) bring(lastTick + kTickInterval);
    if (!silenceChecks.empty()) bring(silenceChecks.top().first + protocol::kServerSilenceLimit);
    bring(signInDeadline.NextDue());
    for (const auto& entry : services) bring(entry.second->NextTick());
    return next;
}

void Server::Send(ConnectionId id, std::string_view message) {
    const auto found = connections.find(id);
    if (found == connections.end()) return;
    if (message.size() > protocol::kMaxMessageBytes) {
        engine::LogError("A service made a message that is too long to send");
        Close(id);
        return;
    }
    found->second.peer->Send(message);
}

void Server::SendReplacing(ConnectionId id, std::string_view message) {
    const auto found = connections.find(id);
    if (found == connections.end()) return;
    if (message.size() > protocol::kMaxMessageBytes) return Send(id, message);
    found->second.peer->SendReplacing(message);
}

void Server::Close(ConnectionId id) {
    if (Peer* peer = Release(id)) peer->Close();
}

std::chrono::milliseconds Server::Now() const {
    return environment.Uptime();
}

std::uint64_t Server::RandomBelow(std::uint64_t bound) {
    return server::RandomBelow(environment, bound);
}

void Server::VerifyRealtimeToken(ConnectionId id, std::string playerId, std::string token,
                                 TokenAnswer answer) {
    const auto connection = connections.find(id);
    if (connection == connections.end()) return;
    checking.try_emplace(id, Held{.address = connection->second.address});
    storage->Run(
        [this, id, playerId = std::move(playerId), token = std::move(token),
         answer = std::move(answer)]() mutable -> StorageWorker::Outcome {
            const bool valid = tokens.OwnerOf(TokenStore::Purpose::Realtime, token) == playerId;
            return [this, id, valid, answer = std::move(answer)] {
                AnswerTokenCheck(id, valid, answer);
            };
        },
        kTokenCheckCost,
        [this, id] {
            StopHolding(id);
            Close(id);
            throw std::runtime_error("a token could not be checked");
        });
}

// What the connection sent meanwhile follows the answer, unless the answer ends it. Should one of
// those messages have its token checked in turn, the rest wait again.
void Server::AnswerTokenCheck(ConnectionId id, bool valid, const TokenAnswer& answer) {
    if (!checking.contains(id)) return;
    const std::vector<std::string> held = StopHolding(id);
    if (!Survives([&] { answer(valid); })) return Close(id);
    for (const std::string& message : held) {
        const auto connection = connections.find(id);
        if (connection == connections.end()) return;
        if (!Handle(id, *connection->second.service, message)) return Close(id);
    }
}

std::optional<std::chrono::milliseconds> Server::LastHeard(ConnectionId id) const {
    const auto found = connections.find(id);
    if (found == connections.end()) return std::nullopt;
    return found->second.lastHeard;
}

std::string_view Server::AddressOf(ConnectionId id) const {
    const auto found = connections.find(id);
    return found == connections.end() ? std::string_view() : found->second.address;
}

void Server::SignedIn(ConnectionId id, std::string_view account) {
    signInDeadline.Cancel(id);
    const auto found = connections.find(id);
    if (found == connections.end()) return;
    bool kept = false;
    if (!Survives([&] { kept = ChargeSignIn(id, found->second, account); }) || !kept) Close(id);
}

// A connection that signs in again, as a login on the same connection does, is charged afresh.
bool Server::ChargeSignIn(ConnectionId id, Connection& connection, std::string_view account) {
    ReleaseSignIn(id, connection);
    if (!signedIn.Ask(connection.address).admitted) return false;
    std::string key;
    for (const auto& [path, service] : services) {
        if (service.get() == connection.service)
            key = std::string(path) + " " + std::string(account);
    }
    // Closing one may forget the account's set, so it is looked up afresh each time. What a
    // replaced connection cost is charged to the new one's address, so that connections that keep
    // replacing each other open the more slowly.
    while (signedInByAccount[key].size() >= kSignedInPerAccount) {
        Close(*signedInByAccount[key].begin());
        newConnections.Charge(connection.address, kReplacedConnectionCost, Now());
    }
    signedIn.Take(id, connection.address);
    signedInByAccount[key].insert(id);
    connection.signedInAs = std::move(key);
    return true;
}

void Server::ReleaseSignIn(ConnectionId id, Connection& connection) {
    signedIn.Release(id);
    if (connection.signedInAs.empty()) return;
    const auto found = signedInByAccount.find(connection.signedInAs);
    if (found != signedInByAccount.end()) {
        found->second.erase(id);
        if (found->second.empty()) signedInByAccount.erase(found);
    }
    connection.signedInAs.clear();
}

// Beyond its address's share of the message rate, a connection whose peer can wait is read no
// further for a while, which costs the server nothing; the message already read is served.
bool Server::Admit(Connection& connection, std::string_view message) {
    const std::chrono::milliseconds now = Now();
    const std::chrono::milliseconds elapsed = now - std::exchange(connection.lastHeard, now);
    const bool withinItsOwn =
        !message.empty() && message.size() <= protocol::kMaxMessageBytes &&
        connection.messages.Admit(config.messageRate, elapsed, 1) &&
        connection.bytes.Admit(config.byteRate, elapsed, static_cast<double>(message.size()));
    if (!withinItsOwn) return false;
    if (messages.Spend(connection.address, 1, now)) return true;
    bool holds = false;
    return Survives([&] { holds = connection.peer->HoldReads(kHeldReads); }) && holds;
}

// Nothing here allocates but the note for OnClose. Should even that fail, the connection is still
// let go, since its peer may be gone; only its service does not hear of it.
Peer* Server::Release(ConnectionId id) {
    const auto found = connections.find(id);
    if (found == connections.end()) return nullptr;
    Survives([&] { ended.push_back({id, found->second.service}); });
    Peer* peer = found->second.peer;
    ReleaseSignIn(id, found->second);
    connectionAt.erase(found->second.place);
    if (found->second.ownsPlace) sockets.Release(found->second.place);
    signInDeadline.Cancel(id);
    calls.Forget(id, found->second.address);
    StopHolding(id);
    connections.erase(found);
    return peer;
}

// Looking at every connection at once would hold up the moves of a full server, so each is looked
// at only when it could have been silent for too long.
void Server::CloseSilentConnections() {
    const std::chrono::milliseconds cutoff = Now() - protocol::kServerSilenceLimit;
    while (!silenceChecks.empty() && silenceChecks.top().first <= cutoff) {
        const ConnectionId id = silenceChecks.top().second;
        silenceChecks.pop();
        const auto found = connections.find(id);
        if (found == connections.end()) continue;
        if (found->second.lastHeard <= cutoff) {
            Close(id);
        } else {
            silenceChecks.emplace(found->second.lastHeard, id);
        }
    }
}

void Server::Drop(ConnectionId id) {
    if (Peer* peer = Release(id)) peer->Drop();
}

// A service that hears of one ending may end further connections.
void Server::ReportEnded() {
    while (!ended.empty()) {
        for (const Ended& end : std::exchange(ended, {})) {
            Survives([&] { end.service->OnClose(end.connection); });
        }
    }
}

}  // namespace server
