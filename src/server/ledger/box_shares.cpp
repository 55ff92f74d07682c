/*
 * Picks which holding leaves a full box. Each holding is charged to its account and to each
 * network of its address, then the holder with the most for its allowance gives up its newest one.
 */
#include "server/ledger/box_shares.h"

#include <map>
#include <vector>

#include "server/ledger/source_address.h"

namespace server {
namespace {

struct Holder {
    std::size_t count = 0;
    std::size_t allowance = 1;
    std::size_t newest = 0;
};

// A holder is bigger when it holds more for what it is allowed, then when it sent last.
bool IsBigger(const Holder& holder, const Holder& than) {
    // Cross-multiplied to compare ratios without rounding: 3 held at allowance 2 against 2 at
    // allowance 1 is 3 to 4, so the second is bigger.
    const std::size_t mine = holder.count * than.allowance;
    const std::size_t theirs = than.count * holder.allowance;
    return mine != theirs ? mine > theirs : holder.newest > than.newest;
}

}  // namespace

std::size_t GivingWay(std::span<const BoxHolding> holdings) {
    std::map<std::string, Holder> holders;
    const auto charge = [&](const std::string& key, std::size_t allowance, std::size_t index) {
        Holder& holder = holders[key];
        ++holder.count;
        holder.allowance = allowance;
        // Indices rise with age order, so the last write is the newest.
        holder.newest = index;
    };
    for (std::size_t index = 0; index < holdings.size(); ++index) {
        // The prefixes keep an account and a network with the same text apart.
        charge("account " + holdings[index].account, 1, index);
        std::size_t allowance = 1;
        for (const std::string& network : NetworksOf(holdings[index].address)) {
            charge("network " + network, allowance, index);
            // Relies on NetworksOf listing the narrowest first: allowances run 1, 2, 4.
            allowance *= 2;
        }
    }
    const Holder* biggest = &holders.begin()->second;
    for (const auto& [key, holder] : holders) {
        if (IsBigger(holder, *biggest)) biggest = &holder;
    }
    return biggest->newest;
}

}  // namespace server
