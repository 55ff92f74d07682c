/*
 * Decides whether a source may spend, using leaky buckets that are drained only when they are
 * looked at. Check drains the buckets of the source and the total, then tests them; Spend fills
 * them once Check has agreed, while Allows stops after the test. Where there is a sparing, a
 * further bucket for each source decides who still passes when the total is full. Charge fills
 * buckets without testing them, and ForgetIdle drops those that have run empty.
 */
#include "server/ledger/rate_shares.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace server {

RateShares::RateShares(Rate perAddress, Rate overall, std::optional<Sparing> sparing,
                       Networks networksOf)
    : perAddress(perAddress), overall(overall), sparing(sparing), networksOf(networksOf) {}

void RateShares::Bucket::Drain(const Rate& rate, Time now) {
    // A time before the last update counts as no time passed, and the later mark is kept, so the
    // same stretch is never drained twice.
    const std::chrono::duration<double> elapsed = std::max(now - updated, Time{});
    level = std::max(0.0, level - rate.perSecond * elapsed.count());
    updated = std::max(now, updated);
}

Rate RateShares::RateOf(std::size_t level) const {
    // The rate doubles with each level: level 0 has the address's own, level 2 has four times
    // that, in burst as well.
    const double scale = std::ldexp(1.0, static_cast<int>(level));
    return {.perSecond = perAddress.perSecond * scale, .burst = perAddress.burst * scale};
}

// An even part keeps as many seconds of burst as the least.
Rate RateShares::SparedRate() const {
    // The callers check first that there is a sparing.
    const Rate& least = sparing->least;
    if (!sparing->evenParts || sparedLevels.empty()) return least;
    const double evenPart = overall.perSecond / static_cast<double>(sparedLevels.size());
    if (evenPart <= least.perSecond) return least;
    // With a least of 1 per second and burst 5, an overall 100 per second and 20 addresses, the
    // even part is 5 per second and its burst 5 * 5 / 1 = 25.
    return {.perSecond = evenPart, .burst = least.burst * evenPart / least.perSecond};
}

RateShares::Bucket& RateShares::BucketOf(std::size_t level, std::string_view principal) {
    if (levels.size() <= level) levels.resize(level + 1);
    ByAddress<Bucket>& buckets = levels[level];
    const auto found = buckets.find(principal);
    if (found != buckets.end()) return found->second;
    return buckets.try_emplace(std::string(principal)).first->second;
}

bool RateShares::Spend(std::string_view source, double amount, Time now) {
    const std::optional<std::vector<Bucket*>> buckets = Check(source, amount, now);
    if (!buckets) return false;
    for (Bucket* bucket : *buckets) bucket->level += amount;
    total.level += amount;
    // Recorded even while the total has room, so that once it is full the addresses that spent
    // much can be told from the others.
    if (sparing) {
        Bucket& light = SparedLevelOf(source);
        light.Drain(SparedRate(), now);
        light.level += amount;
    }
    return true;
}

bool RateShares::Allows(std::string_view source, double amount, Time now) {
    return Check(source, amount, now).has_value();
}

std::optional<std::vector<RateShares::Bucket*>> RateShares::Check(std::string_view source,
                                                                  double amount, Time now) {
    const std::vector<std::string> networks = networksOf(source);
    total.Drain(overall, now);
    const bool scarce = total.level * 2 > overall.burst;
    std::vector<Bucket*> buckets;
    buckets.reserve(networks.size());
    for (std::size_t level = 0; level < networks.size(); ++level) {
        Bucket& bucket = BucketOf(level, networks[level]);
        bucket.Drain(RateOf(level), now);
        const bool binds = level == 0 || scarce;
        // The first level that refuses ends the check. Nothing has been filled by then, so a
        // refusal costs the source nothing.
        if (binds && !bucket.Fits(RateOf(level), amount)) return std::nullopt;
        buckets.push_back(&bucket);
    }
    if (total.Fits(overall, amount)) return buckets;
    if (!sparing) return std::nullopt;
    // The sparing lifts only the overall limit, since the address and any binding network have
    // already agreed. Spending on this path takes the total further past its burst.
    const Rate spared = SparedRate();
    Bucket& light = SparedLevelOf(source);
    light.Drain(spared, now);
    if (!light.Fits(spared, amount)) return std::nullopt;
    return buckets;
}

// The total and the spared buckets stay as they are, so a charge weighs on this source's later
// requests and on its networks, not on everybody.
void RateShares::Charge(std::string_view source, double amount, Time now) {
    const std::vector<std::string> networks = networksOf(source);
    for (std::size_t level = 0; level < networks.size(); ++level) {
        Bucket& bucket = BucketOf(level, networks[level]);
        bucket.Drain(RateOf(level), now);
        bucket.level += amount;
    }
}

RateShares::Bucket& RateShares::SparedLevelOf(std::string_view source) {
    const auto found = sparedLevels.find(source);
    if (found != sparedLevels.end()) return found->second;
    return sparedLevels.try_emplace(std::string(source)).first->second;
}

void RateShares::ForgetIdle(Time now) {
    if (sparing) {
        // Worked out once before the loop, because with even parts each erased entry would raise
        // the rate for those after it.
        const Rate spared = SparedRate();
        for (auto entry = sparedLevels.begin(); entry != sparedLevels.end();) {
            entry->second.Drain(spared, now);
            // Drain stops at exactly 0, so the comparison is exact, and an empty bucket behaves
            // like the new one that would replace it.
            entry = entry->second.level == 0 ? sparedLevels.erase(entry) : std::next(entry);
        }
    }
    for (std::size_t level = 0; level < levels.size(); ++level) {
        ByAddress<Bucket>& buckets = levels[level];
        for (auto entry = buckets.begin(); entry != buckets.end();) {
            entry->second.Drain(RateOf(level), now);
            entry = entry->second.level == 0 ? buckets.erase(entry) : std::next(entry);
        }
    }
}

RateShares SignUpShares(Rate perAddress, Rate overall) {
    // With a burst of 1, a sign-up that costs 1 fills the bucket, and the next is spared only when
    // it has drained to nothing.
    constexpr Rate kNewcomer = {.perSecond = kPerHour, .burst = 1};
    return {perAddress, overall, Sparing{.least = kNewcomer}};
}

}  // namespace server
