#include "server/ledger/network_budget.h"

#include <string>

#include "server/ledger/source_address.h"

namespace server {
namespace {

// The widths of network that an address counts for, the address itself included.
constexpr std::size_t kWidths = 3;
// Stands for no bound of its own, and never overflows as it drains.
constexpr Rate kUnbounded = {.perSecond = 1e15, .burst = 1e15};

Rate Times(Rate rate, double factor) {
    return {.perSecond = rate.perSecond * factor, .burst = rate.burst * factor};
}

}  // namespace

NetworkBudget::NetworkBudget(Rate perAddress, Rate overall) : overallBurst(overall.burst) {
    widths.emplace_back(perAddress, overall);
    for (std::size_t width = 1; width < kWidths; ++width) {
        widths.emplace_back(Times(perAddress, static_cast<double>(1U << width)), kUnbounded);
    }
}

bool NetworkBudget::Spend(std::string_view address, double amount, Time now) {
    const std::vector<std::string> networks = NetworksWithBlockOf(address);
    const bool scarce = !widths.front().FitsOverall(overallBurst / 2, now);
    if (!widths.front().Fits(networks.front(), amount, now)) return false;
    for (std::size_t width = 1; scarce && width < networks.size() && width < kWidths; ++width) {
        if (!widths[width].Fits(networks[width], amount, now)) return false;
    }
    for (std::size_t width = 0; width < networks.size() && width < kWidths; ++width) {
        widths[width].Spend(networks[width], amount, now);
    }
    return true;
}

void NetworkBudget::ForgetIdle(Time now) {
    for (Budget& budget : widths) budget.ForgetIdle(now);
}

}  // namespace server
