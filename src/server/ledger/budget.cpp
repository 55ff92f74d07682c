/*
 * Keeps a leaky bucket per address and one for all, drained lazily whenever they are checked.
 * Spend adds to both levels only after both checks pass, so a refusal costs nothing.
 */
#include "server/ledger/budget.h"

#include <algorithm>

namespace server {

bool Budget::Bucket::Fits(const Rate& rate, double amount, Time now) {
    const std::chrono::duration<double> elapsed = std::max(now - updated, Time{});
    level = std::max(0.0, level - rate.perSecond * elapsed.count());
    // Never moves back, so an earlier `now` cannot make the same time drain twice.
    updated = std::max(now, updated);
    // With a burst of 1500, an empty bucket takes 2000, then refuses 100 until it has drained to
    // 1400.
    return level == 0 || level + amount <= rate.burst;
}

bool Budget::Fits(std::string_view address, double amount, Time now) {
    return AddressBucket(address).Fits(perAddress, amount, now) && FitsOverall(amount, now);
}

bool Budget::FitsOverall(double amount, Time now) {
    return total.Fits(overall, amount, now);
}

bool Budget::Spend(std::string_view address, double amount, Time now) {
    if (!Fits(address, amount, now)) return false;
    AddressBucket(address).level += amount;
    total.level += amount;
    return true;
}

void Budget::ForgetIdle(Time now) {
    for (auto entry = addresses.begin(); entry != addresses.end();) {
        // Called only to drain; the answer is not needed.
        entry->second.Fits(perAddress, 0, now);
        entry = entry->second.level == 0 ? addresses.erase(entry) : std::next(entry);
    }
}

Budget::Bucket& Budget::AddressBucket(std::string_view address) {
    // Looks up by view, so a string is built only for a new address.
    const auto found = addresses.find(address);
    if (found != addresses.end()) return found->second;
    return addresses.try_emplace(std::string(address)).first->second;
}

}  // namespace server
