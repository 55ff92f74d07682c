#pragma once

#include <chrono>
#include <string_view>
#include <vector>

#include "server/config.h"
#include "server/ledger/budget.h"

namespace server {

// A budget charged to an address, to each of its wider networks (an IPv4 /24, an IPv6 /56 and
// /48) and to all addresses together. Each wider network is allowed twice as much as the one
// inside it, and its share binds only while the overall budget is more than half spent: a busy
// network is refused nothing while there is room, and one network cannot hold all of it.
class NetworkBudget {
public:
    using Time = Budget::Time;

    NetworkBudget(Rate perAddress, Rate overall);

    // Whether `amount` more fits now; if so, it is spent.
    bool Spend(std::string_view address, double amount, Time now);
    // Forgets the networks that have nothing left to drain. Call it now and then.
    void ForgetIdle(Time now);

private:
    // The first also holds the overall budget; the others, one for each width of network, have
    // none of their own.
    std::vector<Budget> widths;
    double overallBurst;
};

}  // namespace server
