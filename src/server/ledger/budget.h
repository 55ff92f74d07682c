#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/config.h"

namespace server {

// A map keyed by address, which an address's view finds without a copy.
struct AddressHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view address) const {
        return std::hash<std::string_view>{}(address);
    }
};
template <typename T>
using ByAddress = std::unordered_map<std::string, T, AddressHash, std::equal_to<>>;

// A rate for each address and one for all addresses together, each a leaky bucket that use fills
// and time drains. An address whose bucket has drained is forgotten, so the map holds only those
// that were busy lately.
class Budget {
public:
    using Time = std::chrono::milliseconds;

    Budget(Rate perAddress, Rate overall) : perAddress(perAddress), overall(overall) {}

    // Whether `amount` more fits now, both for the address and overall. If so, it is spent.
    bool Spend(std::string_view address, double amount, Time now);
    // Whether it would fit, spending nothing.
    bool Fits(std::string_view address, double amount, Time now);
    // Whether it would fit the overall bucket, whatever the address.
    bool FitsOverall(double amount, Time now);

    // Forgets the addresses that have nothing left to drain. Call it now and then.
    void ForgetIdle(Time now);

private:
    struct Bucket {
        double level = 0;
        Time updated{};

        // Drains the bucket up to `now`, and answers whether `amount` more fits. An empty bucket
        // takes any amount, so that nothing larger than the burst waits for ever.
        bool Fits(const Rate& rate, double amount, Time now);
    };

    Bucket& AddressBucket(std::string_view address);

    Rate perAddress;
    Rate overall;
    Bucket total;
    ByAddress<Bucket> addresses;
};

}  // namespace server
