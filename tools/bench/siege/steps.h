#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "protocol/calls.h"
#include "protocol/codec.h"
#include "protocol/realtime.h"
#include "support/bare_socket.h"

// The blocking steps of one client, each bounded by a deadline. A step that fails, times out or
// is refused throws Refused, so that a locked server never holds a client up for longer.
namespace siege {

using Clock = std::chrono::steady_clock;

// How long one step of a client, such as a login or entering a room, may take.
constexpr std::chrono::seconds kStepPatience{5};

struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a client connects from and to.
struct Origin {
    std::uint16_t port = 0;
    std::string source;
    int receiveBuffer = 0;  // See support::SocketOptions.
    const support::TlsTrust* tls = nullptr;
};

// How long a socket may wait for the server from now until the deadline, at least a moment.
std::chrono::milliseconds Left(Clock::time_point deadline);

std::unique_ptr<support::BareSocket> Connect(const Origin& origin, std::string_view path,
                                             Clock::time_point deadline);

void Send(const support::BareSocket& socket, std::string_view message);

// The next message, whatever it is.
std::string AwaitAny(support::BareSocket& socket, Clock::time_point deadline);

// Skips whatever comes before it.
template <typename Message>
Message Await(support::BareSocket& socket, Clock::time_point deadline) {
    for (;;) {
        if (std::optional<Message> message =
                protocol::Decode<Message>(AwaitAny(socket, deadline))) {
            return *message;
        }
    }
}

template <typename Request>
typename Request::Answer Ask(support::BareSocket& socket, const Request& request,
                             Clock::time_point deadline) {
    Send(socket, protocol::Encode(protocol::Call<Request>{1, request}));
    const protocol::Reply reply = Await<protocol::Reply>(socket, deadline);
    if (reply.status != protocol::Status::Ok) {
        throw Refused(std::string("a call was answered: ") +
                      std::string(protocol::Describe(reply.status)));
    }
    const auto answer = protocol::DecodeFields<typename Request::Answer>(reply.answer);
    if (!answer) throw Refused("a reply could not be read");
    return *answer;
}

struct Identity {
    std::string playerId;
    std::string token;  // For the realtime service.
};

// DeviceLogin, which makes the account if there is none, then IssueRealtimeToken.
Identity LogIn(support::BareSocket& backend, const std::string& deviceId,
               Clock::time_point deadline);

// Opens /realtime and enters its lobby with the app's properties.
std::unique_ptr<support::BareSocket> EnterLobby(const Origin& origin, const Identity& identity,
                                                Clock::time_point deadline);

// DeviceLogin and IssueRealtimeToken on a connection of its own.
Identity LogInAt(const Origin& origin, const std::string& deviceId);

// The app asks for a room until it is in one, and gives up after this long.
constexpr std::chrono::seconds kAppJoinPatience{15};

// The app's START: JoinRoom for an open match-making room.
std::string JoinMatch();

// A room that strangers are not matched into and that lasts as long as a room may.
protocol::RoomTerms HiddenRoom(std::uint32_t maxPlayers);

// One HTTP request for /health, from the connect to the answer's end; nothing when it is refused,
// answered otherwise than 200 or takes longer than the patience.
std::optional<Clock::duration> FetchHealth(const Origin& origin, Clock::duration patience);

}  // namespace siege
