/*
 * Meters spending with leaky buckets, one per address and one shared, and charges both only when
 * both have room. Levels are brought up to date only when a bucket is looked at, so no timer is
 * needed.
 */
#include "server/budget.h"

#include <algorithm>

namespace server {

double Budget::Bucket::Drain(const Rate& rate, Time now) {
    const std::chrono::duration<double> elapsed = std::max(now - updated, Time{});
    // The floor at exactly 0 is what lets ForgetIdle compare with ==.
    level = std::max(0.0, level - rate.perSecond * elapsed.count());
    updated = now;
    return level;
}

bool Budget::Fits(std::string_view address, double amount, Time now) {
    Bucket& own = AddressBucket(address);
    return own.Drain(perAddress, now) + amount <= perAddress.burst &&
           total.Drain(overall, now) + amount <= overall.burst;
}

bool Budget::Spend(std::string_view address, double amount, Time now) {
    if (!Fits(address, amount, now)) return false;
    // Fits has just drained both buckets to `now`, so the amounts add to current levels.
    AddressBucket(address).level += amount;
    total.level += amount;
    return true;
}

void Budget::ForgetIdle(Time now) {
    for (auto entry = addresses.begin(); entry != addresses.end();) {
        // A drained bucket equals a new one, so erasing it loses nothing.
        entry =
            entry->second.Drain(perAddress, now) == 0 ? addresses.erase(entry) : std::next(entry);
    }
}

Budget::Bucket& Budget::AddressBucket(std::string_view address) {
    const auto found = addresses.find(std::string(address));
    if (found != addresses.end()) return found->second;
    return addresses.emplace(std::string(address), Bucket{}).first->second;
}

}  // namespace server
