#include "server/server.h"

#include <exception>
#include <utility>

#include "engine/runtime/log.h"
#include "protocol/envelope.h"
#include "server/backend/backend_service.h"
#include "server/backend/social_service.h"
#include "server/environment.h"
#include "server/rooms/chat_service.h"
#include "server/rooms/room_service.h"

namespace server {

// A fault in one handler must not take the other players down with it.
template <typename Handler>
bool Server::Survives(const Handler& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        engine::LogError("A service failed: {}", error.what());
        ++faults;
        return false;
    }
}

Server::Server(Config settings, Environment& environment, Database& database)
    : config(std::move(settings)),
      environment(environment),
      tokens(database, environment, config.tokenLifetime),
      site(config.shareDirectory),
      signInDeadline(*this, config.signInDeadline) {
    services[protocol::kBackendPath] =
        std::make_unique<BackendService>(*this, environment, database, tokens, config.titleData);
    services[protocol::kSocialPath] =
        std::make_unique<SocialService>(*this, environment, database, tokens);
    auto rooms = std::make_unique<RoomService>(*this, invitations, config);
    services[protocol::kChatPath] = std::make_unique<ChatService>(*this, *rooms, config.noticeRate);
    services[protocol::kRealtimePath] = std::move(rooms);
}

Server::~Server() = default;

std::optional<ConnectionId> Server::Accept(std::string_view path, Peer& peer, std::string address) {
    const auto found = services.find(path);
    const bool full = config.maxConnections != 0 && connections.size() >= config.maxConnections;
    if (found == services.end() || full) return std::nullopt;

    const ConnectionId id = ++lastId;
    Service& service = *found->second;
    connections.emplace(id, Connection{&peer, &service, std::move(address), Now(), {}, {}});
    silenceChecks.emplace(Now(), id);
    signInDeadline.Start(id);
    if (!Survives([&] { service.OnOpen(id); })) Close(id);
    ReportEnded();
    return id;
}

void Server::Receive(ConnectionId id, std::string_view message) {
    const auto found = connections.find(id);
    if (found == connections.end()) return;

    if (!Admit(found->second, message) || !Handle(id, *found->second.service, message)) {
        Close(id);
    }
    ReportEnded();
}

// False when the connection is to be closed.
bool Server::Handle(ConnectionId id, Service& service, std::string_view message) {
    if (message != protocol::kKeepAlive) return Survives([&] { service.OnMessage(id, message); });
    Send(id, protocol::kKeepAlive);
    return true;
}

void Server::Disconnected(ConnectionId id) {
    Release(id);
    ReportEnded();
}

void Server::Tick() {
    CloseSilentConnections();
    signInDeadline.CloseOverdue();
    ReportEnded();
    for (const auto& entry : services) {
        Survives([&] { entry.second->OnTick(); });
        ReportEnded();
    }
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

void Server::Close(ConnectionId id) {
    if (Peer* peer = Release(id)) peer->Close();
}

std::chrono::milliseconds Server::Now() const {
    return environment.Uptime();
}

std::uint64_t Server::RandomBelow(std::uint64_t bound) {
    std::uint64_t number = 0;
    for (const char byte : environment.RandomBytes(sizeof number)) {
        number = (number << 8) | static_cast<unsigned char>(byte);
    }
    return number % bound;
}

bool Server::VerifyRealtimeToken(std::string_view playerId, std::string_view token) {
    return tokens.OwnerOf(TokenStore::Purpose::Realtime, token) == playerId;
}

std::string_view Server::AddressOf(ConnectionId id) const {
    const auto found = connections.find(id);
    return found == connections.end() ? std::string_view() : found->second.address;
}

void Server::SignedIn(ConnectionId id) {
    signInDeadline.Cancel(id);
}

bool Server::Admit(Connection& connection, std::string_view message) {
    const std::chrono::milliseconds now = Now();
    const std::chrono::milliseconds elapsed = now - std::exchange(connection.lastHeard, now);
    return !message.empty() && message.size() <= protocol::kMaxMessageBytes &&
           connection.messages.Admit(config.messageRate, elapsed, 1) &&
           connection.bytes.Admit(config.byteRate, elapsed, static_cast<double>(message.size()));
}

Peer* Server::Release(ConnectionId id) {
    const auto entry = connections.extract(id);
    if (!entry) return nullptr;
    signInDeadline.Cancel(id);
    ended.push_back({id, entry.mapped().service});
    return entry.mapped().peer;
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

// A service that hears of one ending may end further connections.
void Server::ReportEnded() {
    while (!ended.empty()) {
        for (const Ended& end : std::exchange(ended, {})) {
            Survives([&] { end.service->OnClose(end.connection); });
        }
    }
}

}  // namespace server
