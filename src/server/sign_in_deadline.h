#pragma once

#include <chrono>
#include <map>

#include "server/service.h"

namespace server {

// Ends the connections that stay open without saying who they are. The host must outlive it.
class SignInDeadline {
public:
    SignInDeadline(ServiceHost& host, std::chrono::milliseconds limit) : host(host), limit(limit) {}

    void Start(ConnectionId connection) { opened[connection] = host.Now(); }
    void Cancel(ConnectionId connection) { opened.erase(connection); }

    void CloseOverdue() {
        std::erase_if(opened, [this](const auto& entry) {
            const bool overdue = host.Now() - entry.second >= limit;
            if (overdue) host.Close(entry.first);
            return overdue;
        });
    }

private:
    ServiceHost& host;
    std::chrono::milliseconds limit;
    std::map<ConnectionId, std::chrono::milliseconds> opened;
};

}  // namespace server
