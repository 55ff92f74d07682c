#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/siege/steps.h"
#include "bench/siege/swarm.h"

// The hostile crowds. Each comes from addresses of its own, is bounded in count and in time,
// stops by itself and hangs up every connection before it returns.
namespace siege {

// The source addresses of one crowd: 127.block.0.1 and on.
struct Addresses {
    std::uint8_t block = 0;
    std::size_t count = 16;

    std::string operator[](std::size_t index) const;
};

struct Target {
    std::uint16_t port = 0;
    pid_t server = 0;
};

// Connections that never sign in, opened until the count is reached and opened again when the
// server ends them. They answer the server's silence limit with keep-alives.
struct IdlePlan {
    std::size_t connections = 19'000;
    Clock::duration length = std::chrono::seconds(20);
};
Swarm::Tally RunIdleConnections(const Target& target, const Addresses& addresses,
                                const IdlePlan& plan);

// Signed-in connections that keep a window of calls unanswered: by default cheap calls with costly
// answers, ReadFriends (everybody in the social service is a friend) and ReadLeaderboard of 100;
// or reports of the longest reason, or small writes (WriteDisplayName and RegisterPushToken).
enum class FloodCalls : std::uint8_t { Reads, Reports, Writes };
struct FloodPlan {
    FloodCalls calls = FloodCalls::Reads;
    std::size_t connections = 1200;
    std::size_t accounts = 160;  // Each signed in to the social service, shared by connections.
    std::size_t window = 8;
    Clock::duration length = std::chrono::seconds(30);
};
struct FloodResult {
    std::size_t accounts = 0;
    std::size_t signedIn = 0;  // Connections whose login was answered Ok.
    std::size_t answered = 0;
    std::size_t refused = 0;  // Calls answered with another status.
    std::size_t answerBytes = 0;
    Swarm::Tally tally;
};
FloodResult RunRequestFlood(const Target& target, const Addresses& addresses,
                            const FloodPlan& plan);

// Accounts that each open a one-seat room, start it, store moves up to the cap and hang up.
struct RoomsPlan {
    std::size_t accounts = 300;
    std::size_t movesPerAccount = 16;  // Of the largest payload: 1 MiB in all.
    Clock::duration length = std::chrono::seconds(30);
};
struct RoomsResult {
    std::size_t accounts = 0;  // That got as far as their room.
    std::size_t failed = 0;
    std::string firstFailure;
    std::size_t movesSent = 0;
    std::size_t movesStored = 0;
    std::size_t storedBytes = 0;
    Clock::duration took{};
};
RoomsResult RunThrowawayRooms(const Target& target, const Addresses& addresses,
                              const RoomsPlan& plan);

// Squatters hold visible match-making rooms that they never open, and take new ones when the
// server ends theirs. After their first countdown the honest player presses START as the app
// does, again and again, and notes whose room it lands in.
struct SquatPlan {
    std::size_t squatters = 3;
    Clock::duration firstCountdown = std::chrono::seconds(16);
    Clock::duration length = std::chrono::seconds(40);
};
struct SquatResult {
    std::size_t squatters = 0;  // That entered the lobby.
    std::size_t roomsTaken = 0;
    std::size_t starts = 0;
    std::size_t startsAnswered = 0;
    std::size_t seatedWithSquatter = 0;
};
SquatResult RunSquattedRoom(const Target& target, const Addresses& addresses, const Origin& honest,
                            const SquatPlan& plan);

// Members of one room post notices as fast as a connection may send, at an honest member who
// reads slowly.
struct NoticePlan {
    std::size_t senders = 3;
    std::size_t bytesPerSecond = 256 * 1024;  // Of each sender.
    std::size_t readBytesPerSecond = 32 * 1024;
    Clock::duration length = std::chrono::seconds(30);
};
struct NoticeResult {
    std::size_t senders = 0;  // That reached the room.
    std::size_t sentBytes = 0;
    std::size_t readBytes = 0;
    std::size_t sendersLost = 0;
    // Since the flood began, when the honest member was found gone.
    std::optional<Clock::duration> honestDropped;
};
NoticeResult RunNoticeFlood(const Target& target, const Addresses& addresses, const Origin& honest,
                            const NoticePlan& plan);

// One connection begins a message and sends empty pieces of it, never its end.
struct StutterPlan {
    Clock::duration length = std::chrono::seconds(10);
};
struct StutterResult {
    std::size_t frames = 0;
    // Since the first piece, when the server ended the connection.
    std::optional<Clock::duration> closedAfter;
};
StutterResult RunStutter(const Target& target, const Addresses& addresses, const StutterPlan& plan);

// Threads open sockets from one address and close them at once, as fast as they can, while an
// honest prober on an address of its own fetches /health ten times a second.
struct ConnectionFloodPlan {
    std::size_t threads = 8;
    Clock::duration length = std::chrono::seconds(20);
};
struct ConnectionFloodResult {
    std::size_t connects = 0;
    std::size_t failed = 0;
    std::vector<Clock::duration> health;
    std::size_t healthFailures = 0;
};
ConnectionFloodResult RunConnectionFlood(const Target& target, const Addresses& addresses,
                                         const Origin& prober, const ConnectionFloodPlan& plan);

// An account on each address signs in with a good token and hangs up, again and again.
struct ChurnPlan {
    Clock::duration length = std::chrono::seconds(20);
};
struct ChurnResult {
    std::size_t accounts = 0;
    std::size_t signIns = 0;
    std::size_t refused = 0;
};
ChurnResult RunSignInChurn(const Target& target, const Addresses& addresses, const ChurnPlan& plan);

}  // namespace siege
