#pragma once

#include <boost/asio/ip/address.hpp>
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>

namespace server {

// The sources that the system itself turns away for a moment, by a filter on the listening socket
// that drops their attempts to connect. A source refused at accept would otherwise come straight
// back and be accepted and refused again, in a loop that costs the server a thread; a dropped
// attempt costs it nothing, and the source's system tries again after its own timeout.
class SourceBar {
public:
    using Time = std::chrono::milliseconds;

    // About the first timeout of a connection attempt, so that a source that behaves gets in with
    // its next try.
    static constexpr Time kLength{1000};
    // Keeps the filter short; a source beyond them is only refused at accept.
    static constexpr std::size_t kMostBarred = 256;

    explicit SourceBar(int listening) : listening(listening) {}
    SourceBar(const SourceBar&) = delete;
    SourceBar& operator=(const SourceBar&) = delete;

    // Bars the source until kLength from now.
    void Bar(const boost::asio::ip::address& source, Time now);
    // Lifts the bars that have run out.
    void Lift(Time now);
    // When the next bar runs out, if any holds.
    std::optional<Time> NextLifting() const;

    // An accepted socket inherits its listener's filter, which its own packets never need.
    static void Clear(int accepted);

private:
    void Install();

    int listening;
    std::map<boost::asio::ip::address, Time> barred;
};

}  // namespace server
