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
// server ends them, from more addresses than the server has descriptors for their shares. They
// answer the server's silence limit with keep-alives. Meanwhile the honest address asks for
// /health now and then.
struct IdlePlan {
    std::size_t addresses = 330;
    std::size_t connections = 19'000;
    std::size_t healthProbes = 40;
    Clock::duration length = std::chrono::seconds(20);
};
struct IdleResult {
    Swarm::Tally tally;
    std::size_t healthAnswered = 0;
};
IdleResult RunIdleConnections(const Target& target, const Addresses& addresses,
                              const Origin& honest, const IdlePlan& plan);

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

// Accounts that each open a one-seat room, offer moves up to their share and stay connected,
// sending only keep-alives. Then four honest friends open a game among them, and move.
struct HeldMovesPlan {
    std::size_t addresses = 8;
    std::size_t accounts = 150;
    std::size_t movesPerAccount = 16;  // Of the largest payload: about 1 MiB each.
    Clock::duration length = std::chrono::seconds(60);
};
struct HeldMovesResult {
    std::size_t accounts = 0;  // That hold a room.
    std::size_t failed = 0;
    std::string firstFailure;
    std::size_t movesStored = 0;  // Moves that came back to their senders.
    std::size_t storedBytes = 0;
    std::size_t holdersLost = 0;
    // Of the four honest players, how many heard the opening and the next move.
    std::size_t openingReceived = 0;
    std::size_t moveReceived = 0;
    Clock::duration gameTook{};
    std::string gameFailure;  // Empty when the game got as far as its moves.
};
HeldMovesResult RunHeldMoves(const Target& target, const Addresses& addresses, const Origin& honest,
                             const HeldMovesPlan& plan);

// Rooms of ten whose members never read, but for one in each that leaves and comes back again
// and again, so that the others are sent one roster after another.
struct OutboxPlan {
    std::size_t addresses = 20;
    std::size_t rooms = 40;
    Clock::duration churnPeriod = std::chrono::milliseconds(50);
    Clock::duration length = std::chrono::seconds(40);
};
struct OutboxResult {
    std::size_t nonReaders = 0;  // That reached their room.
    std::size_t failed = 0;
    std::string firstFailure;
    std::size_t changes = 0;
    std::size_t membersLost = 0;
    double mostResident = 0;  // Of the server, in MB, sampled every second.
};
OutboxResult RunUnreadOutboxes(const Target& target, const Addresses& addresses,
                               const OutboxPlan& plan);

// People of the social service, each signed in to the backend through it, that call as fast as
// the request budget lets them: challenges among themselves to ever new rooms, reports of each
// other with the longest reason, or requests to as many of the others as a request takes.
enum class SocialFlood { Invitations, Reports, Requests };
struct SocialFloodPlan {
    std::size_t addresses = 20;
    std::size_t accounts = 400;
    std::size_t window = 8;  // Calls that each keeps unanswered.
    Clock::duration length = std::chrono::seconds(30);
};
struct SocialFloodResult {
    std::size_t accounts = 0;  // That signed in.
    std::size_t failed = 0;
    std::size_t answered = 0;  // Ok.
    std::size_t refused = 0;
    std::size_t lost = 0;
    double mostResident = 0;  // Of the server, in MB, sampled every second.
};
SocialFloodResult RunSocialFlood(const Target& target, const Addresses& addresses, SocialFlood kind,
                                 const SocialFloodPlan& plan);

// The server's resident memory, in MB; nothing once it has ended.
std::optional<double> ResidentMegabytes(pid_t process);
// While the swarm runs, samples the process's resident memory every second and keeps the most.
void KeepMostResident(Swarm& swarm, pid_t process, double& most);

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

// Squatters hold match-making rooms that they never open, each with an accomplice, a second account
// on its address, that comes into a room and goes again every few seconds. Honest players on
// addresses of their own press START as the app does, follow its countdown, open the game when
// they are master and press START again when they are sent home. The wait is from a player's first
// START since its last game to the game's first move; waits still going at the end count too.
struct MatchmakingPlan {
    std::size_t squatters = 3;
    std::size_t honest = 6;
    Clock::duration length = std::chrono::seconds(150);
};
struct MatchmakingResult {
    std::size_t squatters = 0;  // That logged in, each with its accomplice.
    std::size_t honest = 0;
    std::size_t comings = 0;  // Of accomplices into rooms.
    std::size_t deals = 0;
    std::size_t dealtPlayers = 0;
    std::size_t timeOuts = 0;  // Rooms that honest players gave up on.
    Clock::duration longestWait{};
};
MatchmakingResult RunMatchmaking(const Target& target, const Addresses& addresses,
                                 const MatchmakingPlan& plan);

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
    std::size_t addresses = 20;
    Clock::duration length = std::chrono::seconds(20);
};
struct ChurnResult {
    std::size_t accounts = 0;
    std::size_t signIns = 0;
    std::size_t refused = 0;
};
ChurnResult RunSignInChurn(const Target& target, const Addresses& addresses, const ChurnPlan& plan);

}  // namespace siege
