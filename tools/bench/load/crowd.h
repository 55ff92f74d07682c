#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "support/bare_socket.h"

namespace load {

using Clock = std::chrono::steady_clock;

// What happened to the moves that were sent while measuring.
struct Measurement {
    std::size_t moves = 0;
    // One for each member that a move reached, from its sending to its arrival.
    std::vector<Clock::duration> latencies;
};

// Players on one loopback server, in rooms that each make one move a second. Every operation
// throws std::runtime_error when the server refuses or drops one of them.
class Crowd {
public:
    static constexpr std::size_t kRoomSize = 4;

    struct Options {
        std::size_t moveBytes = 512;
        // Keep a backend and a chat connection for each player too, as the app does.
        bool allServices = false;
    };

    Crowd(std::uint16_t port, Options options);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // Logs four new players in and starts their game at this point of every second, from 0 to 1.
    // Each room's players share a source address of their own, as friends at one home would.
    void AddRoom(double phase);
    Measurement Measure(Clock::duration length);

private:
    struct Player {
        std::string id;
        support::BareSocket* realtime = nullptr;
    };

    struct Room {
        std::vector<Player> players;
        std::uint32_t turn = 0;
    };

    // Work that comes round again after its period.
    struct Chore {
        Clock::time_point due;
        Clock::duration period;
        std::function<void()> work;

        bool operator<(const Chore& other) const { return due > other.due; }
    };

    Player AddPlayer(const std::string& roomName, const support::SocketOptions& household,
                     Clock::time_point firstKeepAlive);
    support::BareSocket& Open(std::string_view path, const support::SocketOptions& household,
                              Clock::time_point firstKeepAlive);
    void MakeMove(Room& room);
    void Step(std::chrono::milliseconds longestWait);
    void Read(support::BareSocket& socket);

    std::uint16_t port;
    Options options;
    int poller;
    Clock::time_point start = Clock::now();
    std::deque<support::BareSocket> sockets;
    std::deque<Room> rooms;
    std::priority_queue<Chore> chores;
    bool measuring = false;
    Measurement measurement;
};

}  // namespace load
