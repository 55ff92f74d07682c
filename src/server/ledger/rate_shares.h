#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/config.h"
#include "server/ledger/budget.h"
#include "server/ledger/source_address.h"

namespace server {

// Who still passes once the rate in all is spent: what gives way is the busy, never a newcomer.
struct Sparing {
    // An address that has spent no more than this lately, such as what a household needs.
    Rate least;
    // Where it is more, an address that has spent no more lately than its even part of the rate
    // in all, shared among the addresses that spent lately. The busiest then give way first, and
    // the rest are not held for them.
    bool evenParts = false;
};

// A rate charged to the principals of a source: its address, at the rate of an address, its wider
// networks (NetworksOf, or NetworksWithBlockOf where an IPv4 block should share), each at twice the
// rate of the one inside it, and all together. The
// address's rate always binds, and a wider network's only while the rate in all is scarce, past
// half its burst.
class RateShares {
public:
    using Time = Budget::Time;
    using Networks = std::vector<std::string> (*)(std::string_view source);

    // Once the rate in all is spent, everybody is refused but those that the sparing spares.
    RateShares(Rate perAddress, Rate overall, std::optional<Sparing> sparing = std::nullopt,
               Networks networksOf = NetworksOf);

    // Whether `amount` more is allowed the source now; if so, it is spent.
    bool Spend(std::string_view source, double amount, Time now);
    // Whether it would be, spending nothing.
    bool Allows(std::string_view source, double amount, Time now);
    // Charges the source's address and networks, whether or not it fits, as for what the source
    // made the server undo.
    void Charge(std::string_view source, double amount, Time now);

    // Forgets the principals that have nothing left to drain. Call it now and then.
    void ForgetIdle(Time now);

private:
    struct Bucket {
        double level = 0;
        Time updated{};

        void Drain(const Rate& rate, Time now);
        // An empty bucket takes any amount, so that nothing larger than the burst waits for ever.
        bool Fits(const Rate& rate, double amount) const {
            return level == 0 || level + amount <= rate.burst;
        }
    };

    // The buckets that the amount is to fill, or nothing when it is not allowed.
    std::optional<std::vector<Bucket*>> Check(std::string_view source, double amount, Time now);
    Rate RateOf(std::size_t level) const;
    Rate SparedRate() const;
    Bucket& BucketOf(std::size_t level, std::string_view principal);
    Bucket& SparedLevelOf(std::string_view source);

    Rate perAddress;
    Rate overall;
    std::optional<Sparing> sparing;
    Networks networksOf;
    Bucket total;
    // What each address has spent, as the spared rate drains it.
    ByAddress<Bucket> sparedLevels;
    // By how wide the principal is: addresses first.
    std::vector<ByAddress<Bucket>> levels;
};

// The sign-ups of accounts and of the social service's people, grouped by network as sockets are:
// an IPv4 block is not, since a busy office signs up many newcomers at once. Once all addresses
// together have spent theirs, an address's first sign-up in an hour still passes: a newcomer that
// holds nothing is never refused for what others took.
RateShares SignUpShares(Rate perAddress, Rate overall);

}  // namespace server
