#include "bench/siege/steps.h"

#include <algorithm>
#include <system_error>

#include "protocol/backend.h"
#include "protocol/envelope.h"
#include "protocol/pages.h"
#include "protocol/realtime.h"

namespace siege {

using namespace std::chrono_literals;

std::chrono::milliseconds Left(Clock::time_point deadline) {
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()), 1ms);
}

std::unique_ptr<support::BareSocket> Connect(const Origin& origin, std::string_view path,
                                             Clock::time_point deadline) {
    std::unique_ptr<support::BareSocket> socket;
    try {
        socket = std::make_unique<support::BareSocket>(
            origin.port, support::SocketOptions{.source = origin.source,
                                                .longestWait = Left(deadline),
                                                .receiveBuffer = origin.receiveBuffer,
                                                .tls = origin.tls});
    } catch (const std::system_error& error) {
        throw Refused(std::string("could not connect: ") + error.what());
    }
    socket->RequestUpgrade(path);
    for (;;) {
        if (const std::optional<bool> upgraded = socket->TakeUpgrade()) {
            if (!*upgraded) throw Refused("the server did not upgrade");
            return socket;
        }
        if (Clock::now() >= deadline) throw Refused("the handshake timed out");
        socket->SetLongestWait(Left(deadline));
        if (!socket->Fill() && socket->Ended()) throw Refused("the server ended the handshake");
    }
}

void Send(const support::BareSocket& socket, std::string_view message) {
    if (!socket.Send(message)) throw Refused("the server dropped the connection");
}

std::string AwaitAny(support::BareSocket& socket, Clock::time_point deadline) {
    for (;;) {
        if (std::optional<std::string> message = socket.TakeMessage()) return std::move(*message);
        if (socket.Ended()) throw Refused("the server ended the connection");
        if (Clock::now() >= deadline) throw Refused("the server did not answer in time");
        socket.SetLongestWait(Left(deadline));
        socket.Fill();
    }
}

Identity LogIn(support::BareSocket& backend, const std::string& deviceId,
               Clock::time_point deadline) {
    const protocol::Login login = Ask(backend, protocol::DeviceLogin{deviceId}, deadline);
    return {login.playerId, Ask(backend, protocol::IssueRealtimeToken{}, deadline)};
}

std::unique_ptr<support::BareSocket> EnterLobby(const Origin& origin, const Identity& identity,
                                                Clock::time_point deadline) {
    const protocol::TextMap properties = {{"UserId", identity.playerId},
                                          {"UserName", "Guest_1A2B3C4D"},
                                          {"UserLvl", "1"},
                                          {"AvatarUrl", protocol::AvatarPath(0)}};
    std::unique_ptr<support::BareSocket> realtime =
        Connect(origin, protocol::kRealtimePath, deadline);
    Send(*realtime,
         protocol::Encode(protocol::EnterLobby{identity.playerId, identity.token, properties}));
    for (;;) {
        const std::string message = AwaitAny(*realtime, deadline);
        if (protocol::Decode<protocol::LobbyEntered>(message)) return realtime;
        if (protocol::Decode<protocol::EntryRefused>(message))
            throw Refused("the lobby refused entry");
    }
}

Identity LogInAt(const Origin& origin, const std::string& deviceId) {
    const Clock::time_point deadline = Clock::now() + kStepPatience;
    const auto backend = Connect(origin, protocol::kBackendPath, deadline);
    return LogIn(*backend, deviceId, deadline);
}

std::string JoinMatch() {
    constexpr protocol::RoomTerms kMatchTerms = {
        .visible = true, .maxPlayers = 4, .playerTtl = 300'000, .roomTtl = 300'000};
    return protocol::Encode(protocol::JoinRoom{"", kMatchTerms});
}

protocol::RoomTerms HiddenRoom(std::uint32_t maxPlayers) {
    constexpr std::uint32_t kLongestTtl =
        std::chrono::milliseconds(protocol::kMaxTimeToLive).count();
    return {.visible = false,
            .maxPlayers = maxPlayers,
            .playerTtl = kLongestTtl,
            .roomTtl = kLongestTtl};
}

std::optional<Clock::duration> FetchHealth(const Origin& origin, Clock::duration patience) {
    const Clock::time_point start = Clock::now();
    try {
        support::BareSocket socket(
            origin.port,
            {.source = origin.source,
             .longestWait = std::chrono::duration_cast<std::chrono::milliseconds>(patience),
             .tls = origin.tls});
        socket.SendBytes("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        std::optional<std::string> header;
        while (!(header = socket.TakeHeader())) {
            if (!socket.Fill() || Clock::now() - start > patience) return std::nullopt;
        }
        if (!header->starts_with("HTTP/1.1 200")) return std::nullopt;
        socket.WaitForEnd();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const Clock::duration took = Clock::now() - start;
    if (took > patience) return std::nullopt;
    return took;
}

}  // namespace siege
