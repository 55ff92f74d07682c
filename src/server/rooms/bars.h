#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "server/ledger/budget.h"

namespace server {

// Accounts, addresses or networks held off until a time. A bar is never shortened. They are at
// most a cap at once: when full, the bar that lifts soonest gives way, being nearest its end.
class Bars {
public:
    using Time = std::chrono::milliseconds;
    // Each takes a room held through its countdown and the opening deadline, so this covers
    // dozens of them a second for as long as a bar lasts.
    static constexpr std::size_t kCap = 16'384;

    explicit Bars(std::size_t cap = kCap) : cap(cap) {}

    bool Holds(std::string_view key, Time now) const { return now < Until(key); }
    Time Until(std::string_view key) const;
    void Extend(const std::string& key, Time until);
    // Forgets the bars that have lifted.
    void Lift(Time now);
    bool Empty() const { return until.empty(); }

private:
    void MakeRoom();

    std::size_t cap;
    ByAddress<Time> until;
};

}  // namespace server
