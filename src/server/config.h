#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "protocol/calls.h"

namespace server {

// A steady rate with room for bursts.
struct Rate {
    double perSecond = 0;
    double burst = 0;
};

constexpr double kPerHour = 1.0 / 3600;
constexpr std::size_t kMebibyte = std::size_t{1024} * 1024;

struct Config {
    // The tunables that every app reads at login.
    protocol::TextMap titleData = {
        {"initialVirtualCurrency", "4000"}, {"dailyRewardInterval", "86400"},
        {"dailyRewardedVideoLimit", "10"},  {"localWaitTimeLimit", "15"},
        {"serverWaitTimeLimit", "20"},
    };

    // The folder that holds avatars/ and pages/. Without one, only /health is served.
    std::string shareDirectory;

    std::chrono::seconds tokenLifetime = std::chrono::days(7);

    // WebSocket connections. 0 takes as many as the process can open, less those kept back for the
    // database, /health and an administrator (Server::kReservedDescriptors).
    std::size_t maxConnections = 0;
    // Sockets of one address, plain HTTP ones included. An address is an IPv4 address or an IPv6
    // /64. Four players behind one router use 16, and up to twice that while they reconnect. An
    // IPv6 /56 may open twice as many, and a /48 four times as many, which binds while more than
    // half the places are taken.
    std::size_t connectionsPerAddress = 64;
    // New WebSocket connections, on every service: each costs a handshake and a sign-in. Beyond,
    // the address's sockets are closed as they are accepted. Four players behind one router open 16
    // at once, and as many again as they come back. An IPv6 /56 may open twice as many, and a /48
    // four times as many, which binds while all together have spent more than half.
    Rate connectionRatePerAddress = {.perSecond = 10, .burst = 64};
    Rate connectionRateOverall = {.perSecond = 3000, .burst = 30'000};
    // A connection that has not signed in by then is closed, on every service.
    std::chrono::seconds signInDeadline{15};

    // What one connection may send; beyond it, the connection is closed.
    Rate messageRate = {.perSecond = 100, .burst = 500};
    Rate byteRate = {.perSecond = 256 * 1024, .burst = 2 * kMebibyte};
    // Messages and WebSocket frames of every connection of one address together, keep-alives
    // included, and of all addresses; beyond, the connection that sends is read no further for a
    // second. An app sends a keep-alive every few seconds on each of its four connections, and a
    // move or a line now and then. Once all addresses together have spent theirs, only those that
    // have spent more lately than a household does (Server::kHouseholdMessages) and than an even
    // part of the rate in all wait. An IPv6 /56 may send twice as much, and a /48 four times,
    // which binds only while the rate of all is more than half spent.
    Rate messageRatePerAddress = {.perSecond = 300, .burst = 3000};
    Rate messageRateOverall = {.perSecond = 5000, .burst = 10'000};

    // Calls weighted by what they cost the server, in units of a plain read (about 10 µs). A call
    // beyond the budget waits until there is room for it. One address may so take about 1 % of the
    // server's thread, with a burst that covers four players logging in at once, and all of them
    // together about half. The overall burst bounds the work done in one stretch, and so how long
    // a keep-alive or a move can be held up behind calls: about 15 ms. The calls that wait run at
    // each tick, so under a flood they take about 15 % of the thread.
    Rate requestCostPerAddress = {.perSecond = 1000, .burst = 4000};
    Rate requestCostOverall = {.perSecond = 50'000, .burst = 1500};

    // New accounts and new people of the social service.
    Rate signUpsPerAddress = {.perSecond = 20 * kPerHour, .burst = 20};
    Rate signUpsOverall = {.perSecond = 10, .burst = 1000};

    // Rooms. A place, and a room with nobody connected, last at most this long, whatever the room
    // asked for.
    std::chrono::milliseconds rejoinWindow = std::chrono::minutes(5);
    // What the kept moves may occupy: of one player, of one room, and of all rooms.
    std::size_t playerMoveBytes = kMebibyte;
    std::size_t roomMoveBytes = 2 * kMebibyte;
    std::size_t totalMoveBytes = 128 * kMebibyte;
    // The bytes of notices that one member may send to the others, and of chat lines. A snapshot
    // for a player who comes back takes up to 16 KiB, and a master may answer three of them, each
    // up to four times before they fall back on their saved games.
    Rate noticeRate = {.perSecond = 8 * 1024, .burst = 256 * 1024};
    // How long after its own countdown the master of a match-making room has to open the game. The
    // app gives a silent master 30 s before it sends its player home, and the role passes from one
    // silent master to the next within that.
    std::chrono::seconds openingDeadline{10};
};

}  // namespace server
