#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "bench/siege/steps.h"
#include "support/bare_socket.h"

namespace siege {

// The many connections of one crowd, on one thread. Each member says what it does once its
// upgrade is answered, with each message, and when the server ends it; the crowd's own timers run
// between. Nothing here waits longer than a member's longest wait.
class Swarm {
public:
    struct Member;
    struct Handlers {
        std::function<void(Member&)> upgraded;
        std::function<void(Member&, std::string_view)> message;
        std::function<void(Member&)> ended;
    };
    struct Member {
        std::unique_ptr<support::BareSocket> socket;
        Handlers handlers;
        std::size_t tag = 0;  // The crowd's own number for it.
        bool upgraded = false;
        bool gone = false;
        std::list<Member>::iterator self;
    };

    struct Tally {
        std::size_t opened = 0;
        std::size_t unopened = 0;  // Connects that failed or timed out.
        std::size_t refused = 0;   // Upgrades answered otherwise.
        std::size_t ended = 0;     // By the server.
        std::size_t mostOpen = 0;
    };

    explicit Swarm(std::uint16_t port, std::chrono::milliseconds longestWait);
    ~Swarm();
    Swarm(const Swarm&) = delete;
    Swarm& operator=(const Swarm&) = delete;

    // Connects and asks for the upgrade; nothing when the connect fails. A member that is not
    // watched is read only by Drain.
    Member* Open(const std::string& source, std::string_view path, Handlers handlers,
                 std::size_t tag = 0, bool watched = true);
    // Takes over a connection that is upgraded already, and handles what it has received.
    Member& Adopt(std::unique_ptr<support::BareSocket> socket, Handlers handlers,
                  std::size_t tag = 0, bool watched = true);
    // The crowd hangs up; the member is forgotten after this step.
    void Close(Member& member);
    // Sends, and closes the member when the server takes no more.
    bool Send(Member& member, std::string_view message);
    // Reads up to that many bytes that have already arrived, and handles the messages among them.
    void Drain(Member& member, std::size_t mostBytes);

    // How a crowd keeps its connections open as the server ends them.
    struct Refill {
        std::size_t count = 0;  // Open at once, at most.
        std::size_t times = 1;  // Openings for each, all told.
        std::size_t batch = 1;  // Openings at one time.
        Clock::duration pause{};
    };

    void Every(Clock::duration period, std::function<void()> work);
    // Opens members now and after every pause: `open` opens the one of that number, counting from
    // 0, and answers false when its connect failed, which ends the batch.
    void KeepOpen(Refill refill, std::function<bool(std::size_t number)> open);
    void At(Clock::time_point due, std::function<void()> work);
    // Runs until the time, or until `done` says that the crowd has finished.
    void RunUntil(Clock::time_point end, const std::function<bool()>& done = {});
    void ForEach(const std::function<void(Member&)>& visit);

    std::size_t Size() const { return members.size() - dead.size(); }
    const Tally& Counts() const { return tally; }

private:
    struct Timer {
        Clock::time_point due;
        Clock::duration period;  // Zero for once.
        std::function<void()> work;

        bool operator<(const Timer& other) const { return due > other.due; }
    };

    Member& Insert(std::unique_ptr<support::BareSocket> socket, Handlers handlers, std::size_t tag,
                   bool watched);
    void Step(Clock::time_point end);
    void Read(Member& member, std::size_t mostBytes);
    void Handle(Member& member);
    void Bury();

    std::uint16_t port;
    std::chrono::milliseconds longestWait;
    int poller;
    std::list<Member> members;
    std::vector<std::list<Member>::iterator> dead;
    std::priority_queue<Timer> timers;
    Tally tally;
};

// An account of a crowd, on one address, and its connection to the lobby while it has one.
struct LobbyAccount {
    Origin origin;
    Identity identity;
    Swarm::Member* member = nullptr;
};

// Enters the lobby for the account and hands the connection to the swarm. False when the server
// refused it.
bool EnterLobby(Swarm& swarm, LobbyAccount& account, Swarm::Handlers handlers, std::size_t tag);

}  // namespace siege
