#include <fmt/core.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <span>
#include <thread>

#include "bench/siege/ways_in.h"
#include "protocol/backend.h"
#include "protocol/envelope.h"

namespace siege {
namespace {

using namespace std::chrono_literals;

// A keep-alive as a client frames it: final and binary, masked by zeros, its one byte.
constexpr std::string_view kKeepAliveFrame{"\x82\x81\0\0\0\0\0", 7};
constexpr std::size_t kSignInThreads = 16;
constexpr std::size_t kKeeperThreads = 4;
// Calls wait their turn behind the others' when the server is busy.
constexpr auto kSignInPatience = 60s;
constexpr auto kTick = 10ms;
constexpr std::size_t kReadBytes = 16 * 1024;
// After a sign-in that failed, before the next try.
constexpr auto kMendingPause = 50ms;

// A signed-in connection and the number of its address.
struct Held {
    std::unique_ptr<support::BareSocket> socket;
    std::size_t address = 0;
};

std::string DeviceOf(const Addresses& addresses, std::size_t address) {
    return fmt::format("fleet-{}-{}", addresses.block, address);
}

std::string DescribeLogin(protocol::Status status) {
    return "a login was answered: " + std::string(protocol::Describe(status));
}

// What the sign-ins have done, shared by their threads.
struct SignIns {
    std::mutex mutex;
    FleetResult result;

    void Fail(std::size_t count, const std::string& why) {
        const std::scoped_lock lock(mutex);
        result.failed += count;
        if (result.firstFailure.empty()) result.firstFailure = why;
    }
};

// Connections that the server has ended, to be signed in again, and those signed in again, for
// their keepers to take.
class Mending {
public:
    explicit Mending(std::size_t keepers) : mended(keepers) {}

    void Lost(std::size_t address) {
        const std::scoped_lock lock(mutex);
        lost.push_back(address);
        changed.notify_one();
    }

    // Nothing once the end has come.
    std::optional<std::size_t> NextLost(Clock::time_point end) {
        std::unique_lock lock(mutex);
        if (!changed.wait_until(lock, end, [this] { return !lost.empty(); }) ||
            Clock::now() >= end) {
            return std::nullopt;
        }
        const std::size_t address = lost.front();
        lost.pop_front();
        return address;
    }

    // A connection for its address's keeper, signed in again or for the first time.
    void Hand(Held line, bool again) {
        const std::scoped_lock lock(mutex);
        if (again) ++reopened;
        mended[line.address % mended.size()].push_back(std::move(line));
    }

    std::vector<Held> TakeMended(std::size_t keeper) {
        const std::scoped_lock lock(mutex);
        return std::exchange(mended[keeper], {});
    }

    std::size_t Reopened() {
        const std::scoped_lock lock(mutex);
        return reopened;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::size_t> lost;
    std::vector<std::vector<Held>> mended;
    std::size_t reopened = 0;
};

void Hand(Mending& mending, Held line) {
    mending.Hand(std::move(line), false);
}

// The first connection makes the address's account; the others sign in to it at once. They go to
// their keeper at once, since the server ends a connection that is silent for long.
void SignInAddress(const Target& target, const Addresses& addresses, std::size_t address,
                   std::size_t connections, SignIns& signIns, Mending& mending) {
    const Origin origin{target.port, addresses[address]};
    const protocol::DeviceLogin login{DeviceOf(addresses, address)};
    const Clock::time_point deadline = Clock::now() + kSignInPatience;
    std::vector<Held> signedIn;
    try {
        signedIn.push_back({Connect(origin, protocol::kBackendPath, deadline), address});
        Ask(*signedIn.back().socket, login, deadline);
    } catch (const Refused& refused) {
        signIns.Fail(connections, refused.what());
        return;
    }
    std::vector<Held> waiting;
    for (std::size_t count = 1; count < connections; ++count) {
        try {
            auto socket = Connect(origin, protocol::kBackendPath, deadline);
            Send(*socket, protocol::Encode(protocol::Call<protocol::DeviceLogin>{1, login}));
            waiting.push_back({std::move(socket), address});
        } catch (const Refused& refused) {
            signIns.Fail(1, refused.what());
        }
    }
    for (Held& line : waiting) {
        try {
            const protocol::Reply reply = Await<protocol::Reply>(*line.socket, deadline);
            if (reply.status != protocol::Status::Ok) throw Refused(DescribeLogin(reply.status));
            signedIn.push_back(std::move(line));
        } catch (const Refused& refused) {
            signIns.Fail(1, refused.what());
        }
    }
    {
        const std::scoped_lock lock(signIns.mutex);
        ++signIns.result.accounts;
        signIns.result.signedIn += signedIn.size();
    }
    for (Held& line : signedIn) Hand(mending, std::move(line));
}

void Mend(const Target& target, const Addresses& addresses, Mending& mending,
          Clock::time_point end) {
    while (const std::optional<std::size_t> address = mending.NextLost(end)) {
        const Origin origin{target.port, addresses[*address]};
        const Clock::time_point deadline = std::min(end, Clock::now() + kSignInPatience);
        try {
            Held line{Connect(origin, protocol::kBackendPath, deadline), *address};
            Ask(*line.socket, protocol::DeviceLogin{DeviceOf(addresses, *address)}, deadline);
            mending.Hand(std::move(line), true);
        } catch (const Refused&) {
            std::this_thread::sleep_for(kMendingPause);
            mending.Lost(*address);
        }
    }
}

// How often a connection sends keep-alives, and how many at once.
struct Pace {
    std::size_t phases = 1;  // Ticks in a period.
    std::size_t perBatch = 1;
    std::string batch;

    Pace(Clock::duration period, std::size_t perBatch)
        : phases(std::max<std::size_t>(1, period / kTick)), perBatch(perBatch) {
        for (std::size_t count = 0; count < perBatch; ++count) batch += kKeepAliveFrame;
    }
};

// Sends each connection's keep-alives in its phase of the period, reads and drops what comes
// back, and hands the connections that the server ends to be signed in again. While the others
// sign in, the connections only keep to the app's pace, so that the sign-ins are not held up.
class Keeper {
public:
    Keeper(std::size_t number, const FleetPlan& plan, Mending& mending)
        : number(number),
          flood(plan.period, plan.keepAlivesAtOnce),
          app(protocol::kKeepAliveInterval, 1),
          mending(mending),
          poller(epoll_create1(EPOLL_CLOEXEC)) {}
    ~Keeper() { close(poller); }
    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;

    void Add(Held line) {
        epoll_event interest = {.events = EPOLLIN, .data = {.u64 = lines.size()}};
        epoll_ctl(poller, EPOLL_CTL_ADD, line.socket->Descriptor(), &interest);
        lines.push_back(std::move(line));
    }

    // Until the end, which is set once every address has signed in.
    void Run(const std::atomic<Clock::rep>& end) {
        Clock::time_point nextTick = Clock::now();
        for (std::size_t tick = 0; Clock::now().time_since_epoch().count() < end;) {
            if (Clock::now() >= nextTick) {
                for (Held& line : mending.TakeMended(number)) Add(std::move(line));
                const bool signingIn = end == Clock::time_point::max().time_since_epoch().count();
                SendPhase(signingIn ? app : flood, tick++);
                // A keeper that has fallen behind skips phases rather than send faster.
                nextTick = std::max(nextTick + kTick, Clock::now());
            }
            ReadUntil(nextTick);
        }
    }

    std::size_t sent = 0;
    std::size_t heard = 0;
    std::size_t lost = 0;

private:
    void SendPhase(const Pace& pace, std::size_t tick) {
        for (std::size_t at = tick % pace.phases; at < lines.size(); at += pace.phases) {
            const auto& socket = lines[at].socket;
            if (socket && send(socket->Descriptor(), pace.batch.data(), pace.batch.size(),
                               MSG_DONTWAIT | MSG_NOSIGNAL) > 0) {
                sent += pace.perBatch;
            }
        }
    }

    void ReadUntil(Clock::time_point until) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        const int count = epoll_wait(poller, events.data(), events.size(),
                                     static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));
        for (const epoll_event& event : std::span(events).first(std::max(count, 0))) {
            Held& line = lines[event.data.u64];
            if (!line.socket) continue;
            const ssize_t read =
                recv(line.socket->Descriptor(), bytes.data(), bytes.size(), MSG_DONTWAIT);
            if (read > 0) {
                heard += static_cast<std::size_t>(read);
            } else if (read == 0 || (errno != EAGAIN && errno != EINTR)) {
                ++lost;
                epoll_ctl(poller, EPOLL_CTL_DEL, line.socket->Descriptor(), nullptr);
                line.socket.reset();
                mending.Lost(line.address);
            }
        }
    }

    std::size_t number;
    Pace flood;
    Pace app;
    Mending& mending;
    int poller;
    std::vector<Held> lines;
    std::array<epoll_event, 512> events{};
    std::array<char, kReadBytes> bytes{};
};

}  // namespace

FleetResult RunSignedInFleet(const Target& target, const Addresses& addresses,
                             const FleetPlan& plan) {
    SignIns signIns;
    Mending mending(kKeeperThreads);
    std::vector<std::unique_ptr<Keeper>> keepers;
    for (std::size_t number = 0; number < kKeeperThreads; ++number) {
        keepers.push_back(std::make_unique<Keeper>(number, plan, mending));
    }
    FleetResult result;
    {
        std::atomic<Clock::rep> end = Clock::time_point::max().time_since_epoch().count();
        std::vector<std::jthread> keeping;
        for (auto& keeper : keepers) keeping.emplace_back([&keeper, &end] { keeper->Run(end); });

        const Clock::time_point start = Clock::now();
        {
            std::atomic<std::size_t> next = 0;
            std::vector<std::jthread> signing;
            for (std::size_t thread = 0; thread < kSignInThreads; ++thread) {
                signing.emplace_back([&] {
                    for (std::size_t at = next++; at < plan.addresses; at = next++) {
                        SignInAddress(target, addresses, at, plan.connections, signIns, mending);
                    }
                });
            }
        }
        result = signIns.result;
        result.settingUp = Clock::now() - start;
        const Clock::time_point stop = Clock::now() + plan.length;
        end = stop.time_since_epoch().count();
        std::vector<std::jthread> menders;
        for (std::size_t thread = 0; thread < kSignInThreads; ++thread) {
            menders.emplace_back([&] { Mend(target, addresses, mending, stop); });
        }
    }
    for (const auto& keeper : keepers) {
        result.keepAlivesSent += keeper->sent;
        result.bytesHeard += keeper->heard;
        result.lost += keeper->lost;
    }
    result.reopened = mending.Reopened();
    return result;
}

}  // namespace siege
