#include "server/call_queue.h"

#include <utility>

namespace server {

bool CallQueue::RunsNow(ConnectionId connection, std::string_view address, double cost, Time now) {
    if (backlogs.contains(connection)) return false;
    if (IsFree(cost)) return true;
    const auto found = waiting.find(address);
    return (found == waiting.end() || found->second.empty()) && budget.Spend(address, cost, now);
}

bool CallQueue::Wait(std::string_view address, Call call) {
    const auto known = backlogs.find(call.connection);
    const Backlog before = known == backlogs.end() ? Backlog{} : known->second;
    const Backlog after{before.messages + 1, before.bytes + call.message.size()};
    if (after.messages > kMaxWaitingMessages || after.bytes > kMaxWaitingBytes) return false;
    backlogs[call.connection] = after;

    auto entry = waiting.find(address);
    if (entry == waiting.end()) {
        entry = waiting.try_emplace(std::string(address)).first;
        turns.push_back(entry->first);
    }
    entry->second.push_back(std::move(call));
    return true;
}

std::optional<CallQueue::Call> CallQueue::Next(Time now) {
    // Each address may be passed over once before all of them are known to be out of budget.
    for (std::size_t passed = 0; passed < turns.size();) {
        const auto found = waiting.find(turns.front());
        if (found->second.empty()) {
            waiting.erase(found);
            turns.pop_front();
            continue;
        }
        std::deque<Call>& calls = found->second;
        const double cost = calls.front().cost;
        if (!IsFree(cost) && !budget.Spend(found->first, cost, now)) {
            // When the whole budget is spent, the address keeps its turn for later.
            if (!budget.FitsOverall(cost, now)) return std::nullopt;
            PassTurn();
            ++passed;
            continue;
        }

        Call call = std::move(calls.front());
        calls.pop_front();
        Take(call);
        if (calls.empty()) {
            waiting.erase(found);
            turns.pop_front();
        } else {
            PassTurn();
        }
        return call;
    }
    return std::nullopt;
}

void CallQueue::Forget(ConnectionId connection, std::string_view address) {
    if (backlogs.erase(connection) == 0) return;
    const auto found = waiting.find(address);
    if (found == waiting.end()) return;
    // An address left with nothing waiting keeps its place among the turns until that comes round,
    // so that it never holds two.
    std::erase_if(found->second, [&](const Call& call) { return call.connection == connection; });
}

void CallQueue::PassTurn() {
    turns.push_back(std::move(turns.front()));
    turns.pop_front();
}

void CallQueue::Take(const Call& call) {
    const auto backlog = backlogs.find(call.connection);
    if (backlog == backlogs.end()) return;
    backlog->second.messages -= 1;
    backlog->second.bytes -= call.message.size();
    if (backlog->second.messages == 0) backlogs.erase(backlog);
}

}  // namespace server
