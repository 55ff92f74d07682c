#pragma once

#include <chrono>
#include <map>
#include <optional>

#include "server/service.h"

namespace server {

// Ends the connections that stay open without saying who they are. The host must outlive it.
class SignInDeadline {
public:
    SignInDeadline(ServiceHost& host, std::chrono::milliseconds limit) : host(host), limit(limit) {}

    // Connections start in the order of their ids, so that the oldest is always the first.
    void Start(ConnectionId connection) { opened[connection] = host.Now(); }
    void Cancel(ConnectionId connection) { opened.erase(connection); }
    bool Awaits(ConnectionId connection) const { return opened.contains(connection); }
    // The connection open longest without saying who it is; 0 when there is none.
    ConnectionId Oldest() const { return opened.empty() ? 0 : opened.begin()->first; }

    // When the oldest deadline passes.
    std::optional<std::chrono::milliseconds> NextDue() const {
        if (opened.empty()) return std::nullopt;
        return opened.begin()->second + limit;
    }

    // Ends each overdue connection with `end`. Ending one cancels its deadline, so each leaves the
    // map before it is ended.
    template <typename End>
    void EndOverdue(End end) {
        while (!opened.empty() && host.Now() - opened.begin()->second >= limit) {
            const ConnectionId overdue = opened.begin()->first;
            opened.erase(opened.begin());
            end(overdue);
        }
    }

private:
    ServiceHost& host;
    std::chrono::milliseconds limit;
    std::map<ConnectionId, std::chrono::milliseconds> opened;
};

}  // namespace server
