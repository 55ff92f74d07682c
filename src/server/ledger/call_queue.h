#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/ledger/budget.h"
#include "server/service.h"

namespace server {

// The request budget, and the calls that wait for it. A connection's calls keep their order, and
// the addresses with calls waiting take turns in proportion to what their calls cost, so that one
// address's backlog never holds up another's, and a cheap call does not wait behind a round of
// costly ones.
class CallQueue {
public:
    using Time = Budget::Time;

    // What one connection may have waiting; beyond it, the connection is to be closed.
    static constexpr std::size_t kMaxWaitingMessages = 64;
    static constexpr std::size_t kMaxWaitingBytes = std::size_t{256} * 1024;

    struct Call {
        ConnectionId connection = 0;
        std::string message;
        double cost = 0;
    };

    CallQueue(Rate perAddress, Rate overall) : budget(perAddress, overall) {}

    // Whether a call of this cost may run at once, in which case it is spent. A cost of 0 is
    // outside the budget. Nothing may overtake what already waits for the connection or for the
    // address.
    bool RunsNow(ConnectionId connection, std::string_view address, double cost, Time now);
    // Puts the call behind what waits. False when the connection has too much waiting.
    bool Wait(std::string_view address, Call call);
    // The next call whose turn has come and that the budget allows, already spent.
    std::optional<Call> Next(Time now);
    bool HasWaiting() const { return !backlogs.empty(); }
    // Drops what waits for a connection that has ended.
    void Forget(ConnectionId connection, std::string_view address);

    // Forgets addresses that have been quiet for a while. Call it now and then.
    void ForgetIdle(Time now) { budget.ForgetIdle(now); }

private:
    struct Backlog {
        std::size_t messages = 0;
        std::size_t bytes = 0;
    };

    // An address's calls, in order of arrival. Its tag grows by the cost of each call served, and
    // its turn comes when its tag and the cost of its next call add up to the least. An address
    // that comes to wait starts no lower than the tag of the call served last; it is kept while
    // that is lower than its own.
    struct Waiting {
        std::deque<Call> calls;
        double tag = 0;
    };

    static bool IsFree(double cost) { return !(cost > 0); }
    std::vector<ByAddress<Waiting>::iterator> InTurn();
    void Take(const Call& call);
    void ForgetTagsWhenIdle();

    Budget budget;
    ByAddress<Waiting> waiting;
    std::unordered_map<ConnectionId, Backlog> backlogs;
    double lastTag = 0;
};

}  // namespace server
