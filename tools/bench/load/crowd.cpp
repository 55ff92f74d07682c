/*
 * Plays many players against a server without threads of its own. AddRoom logs players in, waiting
 * for the answers it needs, and leaves two things behind: chores that send moves and keep-alives
 * when due, and sockets that the poller watches. Step drives both, and Measure calls it over and
 * over. A move carries its sending time in its payload and Read subtracts that on arrival, so
 * sender and receiver must share this process's clock.
 */
#include "bench/load/crowd.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <span>
#include <stdexcept>
#include <utility>

#include "protocol/backend.h"
#include "protocol/chat.h"
#include "protocol/codec.h"
#include "protocol/pages.h"
#include "protocol/realtime.h"

namespace load {
namespace {

using namespace protocol;
using namespace std::chrono_literals;

// How long moves may still arrive after the last one was sent.
constexpr auto kSettlingTime = 2s;

// Households connect from 127.1.0.1 on.
constexpr std::uint8_t kHouseholdBlock = 1;

// A move's payload begins with the time of its sending, or with this when it is not measured.
constexpr Clock::time_point kUnmeasured{};

void Send(const support::BareSocket& socket, std::string_view message) {
    if (!socket.Send(message)) throw std::runtime_error("the server dropped a player");
}

// Skips whatever comes before it.
template <typename Message>
Message Await(support::BareSocket& socket) {
    while (const std::optional<std::string> bytes = socket.Receive()) {
        if (std::optional<Message> message = Decode<Message>(*bytes)) return *message;
    }
    throw std::runtime_error("the server turned a player away");
}

// Takes the next Reply without matching it to the call, so a socket may have just one question
// open at a time.
template <typename Request>
typename Request::Answer Ask(support::BareSocket& socket, const Request& request) {
    Send(socket, Encode(Call<Request>{1, request}));
    const auto answer = DecodeFields<typename Request::Answer>(Await<Reply>(socket).answer);
    if (!answer) throw std::runtime_error("the server refused a login");
    return *answer;
}

struct Identity {
    std::string playerId;
    std::string token;
};

Identity LogIn(support::BareSocket& backend, const std::string& deviceId) {
    const Login login = Ask(backend, DeviceLogin{deviceId});
    return {login.playerId, Ask(backend, IssueRealtimeToken{})};
}

}  // namespace

Crowd::Crowd(std::uint16_t port, Options options)
    : port(port), options(options), poller(epoll_create1(EPOLL_CLOEXEC)) {}

Crowd::~Crowd() {
    close(poller);
}

void Crowd::AddRoom(double phase) {
    // Moves and keep-alives are spread over their periods, as those of strangers would be.
    const auto within = [&](Clock::duration period, double fraction) {
        // Counts the whole periods since the common start and lands in the one after the current.
        // With a period of 1 s, a fraction of 0.25 and 2.3 s gone, that is 2 + 1 + 0.25, so 3.25 s
        // after the start.
        const auto periodsSoFar = (Clock::now() - start) / period;
        return start + std::chrono::duration_cast<Clock::duration>(
                           period * (static_cast<double>(periodsSoFar) + 1 + fraction));
    };

    const support::SocketOptions household = {
        .source =
            support::LoopbackSource(kHouseholdBlock, static_cast<std::uint32_t>(rooms.size()))};
    // The chore below keeps this reference. A deque leaves its elements in place when it grows at
    // the end, where a vector could move them; `sockets` is a deque for the same need.
    Room& room = rooms.emplace_back();
    const std::string name = "load-" + std::to_string(rooms.size());
    for (std::size_t seat = 0; seat < kRoomSize; ++seat) {
        const double fraction = (static_cast<double>(seat) + phase) / kRoomSize;
        room.players.push_back(AddPlayer(name, household, within(kKeepAliveInterval, fraction)));
    }
    Send(*room.players.front().realtime, Encode(CloseRoom{}));
    chores.push({within(1s, phase), 1s, [this, &room] { MakeMove(room); }});
    // Lets the rooms that already play catch up, without waiting, before another is added.
    Step(0ms);
}

Measurement Crowd::Measure(Clock::duration length) {
    const auto playFor = [this](Clock::duration time) {
        for (const auto end = Clock::now() + time; Clock::now() < end;) Step(1ms);
    };
    playFor(kSettlingTime);
    measuring = true;
    playFor(length);
    measuring = false;
    // Moves still under way count too: Read goes by the time in the payload, not by `measuring`.
    playFor(kSettlingTime);
    return std::exchange(measurement, {});
}

Crowd::Player Crowd::AddPlayer(const std::string& roomName, const support::SocketOptions& household,
                               Clock::time_point firstKeepAlive) {
    // Every player adds at least one socket, so the number is new each time: 0, 1, 2 with realtime
    // alone, and 0, 3, 6 with all services.
    const std::string deviceId = "device-" + std::to_string(sockets.size());
    Identity identity;
    if (options.allServices) {
        identity = LogIn(Open(kBackendPath, household, firstKeepAlive), deviceId);
        support::BareSocket& chat = Open(kChatPath, household, firstKeepAlive);
        Send(chat, Encode(EnterChat{identity.playerId, identity.token}));
        Await<ChatEntered>(chat);
        Send(chat, Encode(FollowChannel{roomName}));
    } else {
        // Serves for the login alone, so it gets neither a place in the poller nor keep-alives.
        support::BareSocket backend(port, household);
        backend.Upgrade(kBackendPath);
        identity = LogIn(backend, deviceId);
    }

    const TextMap properties = {{"UserId", identity.playerId},
                                {"UserName", "Guest_1A2B3C4D"},
                                {"UserLvl", "1"},
                                {"AvatarUrl", AvatarPath(0)}};
    support::BareSocket& realtime = Open(kRealtimePath, household, firstKeepAlive);
    Send(realtime, Encode(EnterLobby{identity.playerId, identity.token, properties}));
    Send(realtime, Encode(JoinRoom{roomName, {.visible = false, .maxPlayers = kRoomSize}}));
    Await<RoomEntered>(realtime);
    return {identity.playerId, &realtime};
}

support::BareSocket& Crowd::Open(std::string_view path, const support::SocketOptions& household,
                                 Clock::time_point firstKeepAlive) {
    support::BareSocket& socket = sockets.emplace_back(port, household);
    socket.Upgrade(path);
    epoll_event interest = {.events = EPOLLIN, .data = {.ptr = &socket}};
    if (epoll_ctl(poller, EPOLL_CTL_ADD, socket.Descriptor(), &interest) != 0) {
        throw std::runtime_error("cannot watch another socket");
    }
    chores.push({firstKeepAlive, kKeepAliveInterval, [&socket] { Send(socket, kKeepAlive); }});
    return socket;
}

void Crowd::MakeMove(Room& room) {
    const Turn turn = room.turn++;
    const Player& mover = room.players[turn % kRoomSize];
    const Clock::time_point sent = measuring ? Clock::now() : kUnmeasured;
    // Even a moveBytes of 0 leaves room for the time.
    std::string payload(std::max(options.moveBytes, sizeof sent), '\0');
    std::memcpy(payload.data(), &sent, sizeof sent);
    Send(*mover.realtime, Encode(OfferMove{turn, mover.id, turn, std::move(payload)}));
    if (measuring) ++measurement.moves;
}

void Crowd::Step(std::chrono::milliseconds longestWait) {
    // The top is the earliest chore, since Chore's operator< is turned round. `now` is fixed for
    // the loop, which ends once every chore is due later than that.
    for (const auto now = Clock::now(); !chores.empty() && chores.top().due <= now;) {
        Chore chore = chores.top();
        chores.pop();
        chore.work();
        // Counts from the due time, not from now, so a chore keeps its phase and makes up for
        // missed rounds. With a period of 1 s, one due at 3.25 s but reached at 5.3 s runs three
        // times and is next due at 6.25 s.
        chore.due += chore.period;
        chores.push(std::move(chore));
    }

    std::array<epoll_event, 1024> events;
    const int count =
        epoll_wait(poller, events.data(), events.size(), static_cast<int>(longestWait.count()));
    // A failed wait gives -1, as when a signal interrupts it, and counts as no events. Ready
    // sockets beyond the 1024 are reported by a later call.
    for (const epoll_event& event : std::span(events).first(std::max(count, 0))) {
        Read(*static_cast<support::BareSocket*>(event.data.ptr));
    }
}

void Crowd::Read(support::BareSocket& socket) {
    if (!socket.Fill()) throw std::runtime_error("the server dropped a player");
    while (const std::optional<std::string> bytes = socket.TakeMessage()) {
        const std::optional<Move> move = Decode<Move>(*bytes);
        Clock::time_point sent = kUnmeasured;
        // Anything but a Move leaves `sent` at kUnmeasured and is dropped, as is a move sent
        // outside the measured time.
        if (move) move->payload.copy(reinterpret_cast<char*>(&sent), sizeof sent);
        if (sent != kUnmeasured) measurement.latencies.push_back(Clock::now() - sent);
    }
}

}  // namespace load
