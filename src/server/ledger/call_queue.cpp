#include "server/ledger/call_queue.h"

#include <algorithm>
#include <utility>

namespace server {

bool CallQueue::RunsNow(ConnectionId connection, std::string_view address, double cost, Time now) {
    if (backlogs.contains(connection)) return false;
    if (IsFree(cost)) return true;
    const auto found = waiting.find(address);
    return (found == waiting.end() || found->second.calls.empty()) &&
           budget.Spend(address, cost, now);
}

bool CallQueue::Wait(std::string_view address, Call call) {
    const auto known = backlogs.find(call.connection);
    const Backlog before = known == backlogs.end() ? Backlog{} : known->second;
    const Backlog after{before.messages + 1, before.bytes + call.message.size()};
    if (after.messages > kMaxWaitingMessages || after.bytes > kMaxWaitingBytes) return false;
    backlogs[call.connection] = after;

    Waiting& queue = waiting.try_emplace(std::string(address), Waiting{{}, lastTag}).first->second;
    // What an address was served before it came to wait again still counts.
    if (queue.calls.empty()) queue.tag = std::max(queue.tag, lastTag);
    queue.calls.push_back(std::move(call));
    return true;
}

std::vector<ByAddress<CallQueue::Waiting>::iterator> CallQueue::InTurn() {
    std::erase_if(waiting, [this](const auto& each) {
        return each.second.calls.empty() && each.second.tag <= lastTag;
    });
    std::vector<ByAddress<Waiting>::iterator> order;
    order.reserve(waiting.size());
    for (auto each = waiting.begin(); each != waiting.end(); ++each) {
        if (!each->second.calls.empty()) order.push_back(each);
    }
    // By when each would be done if served now, so that a cheap call is not held up by costly ones.
    const auto finish = [](const auto& each) {
        return each->second.tag + std::max(each->second.calls.front().cost, 0.0);
    };
    std::ranges::sort(order, [&](const auto& a, const auto& b) {
        return finish(a) != finish(b) ? finish(a) < finish(b) : a->first < b->first;
    });
    return order;
}

std::optional<CallQueue::Call> CallQueue::Next(Time now) {
    for (const auto entry : InTurn()) {
        Waiting& queue = entry->second;
        const double cost = queue.calls.front().cost;
        if (!IsFree(cost) && !budget.Spend(entry->first, cost, now)) {
            // When the whole budget is spent, everybody waits, and keeps its turn for later.
            if (!budget.FitsOverall(cost, now)) return std::nullopt;
            continue;
        }
        Call call = std::move(queue.calls.front());
        queue.calls.pop_front();
        lastTag = queue.tag;
        queue.tag += std::max(cost, 0.0);
        // Last, since it may forget every address.
        Take(call);
        return call;
    }
    return std::nullopt;
}

void CallQueue::Forget(ConnectionId connection, std::string_view address) {
    if (backlogs.erase(connection) == 0) return;
    const auto found = waiting.find(address);
    if (found == waiting.end()) return;
    std::erase_if(found->second.calls,
                  [&](const Call& call) { return call.connection == connection; });
    ForgetTagsWhenIdle();
}

void CallQueue::Take(const Call& call) {
    const auto backlog = backlogs.find(call.connection);
    if (backlog == backlogs.end()) return;
    backlog->second.messages -= 1;
    backlog->second.bytes -= call.message.size();
    if (backlog->second.messages == 0) backlogs.erase(backlog);
    ForgetTagsWhenIdle();
}

// Once nothing waits, no address has a turn to keep, and none is remembered.
void CallQueue::ForgetTagsWhenIdle() {
    if (!backlogs.empty()) return;
    waiting.clear();
    lastTag = 0;
}

}  // namespace server
