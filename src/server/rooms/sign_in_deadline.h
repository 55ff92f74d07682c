#pragma once

#include <chrono>
#include <map>

#include "server/service.h"

namespace server {

// Ends the connections that stay open without saying who they are. The host must outlive it.
class SignInDeadline {
public:
    static constexpr std::chrono::seconds kLimit{15};

    explicit SignInDeadline(ServiceHost& host) : host(host) {}

    void Start(ConnectionId connection) { opened[connection] = host.Now(); }
    void Cancel(ConnectionId connection) { opened.erase(connection); }

    void CloseOverdue() {
        std::erase_if(opened, [this](const auto& entry) {
            const bool overdue = host.Now() - entry.second >= kLimit;
            if (overdue) host.Close(entry.first);
            return overdue;
        });
    }

private:
    ServiceHost& host;
    std::map<ConnectionId, std::chrono::milliseconds> opened;
};

}  // namespace server
